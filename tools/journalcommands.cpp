/*
 * Carries out the admin tool's journal commands on a database opened through Admin::OpenedFile
 * under one connection name. upgrade adds the journal inside one write transaction, with a
 * starting entry for each existing row of the five tables. verify prints what Journal::verify
 * found, with a fixed untranslated status line on success. log filters entries by table, local
 * days and guard, and prints each with readable before and after states. adminGuard gives the
 * guard name these entries carry, and importmdb uses it too; every failing command writes its
 * reason to err through fail.
 */
#include "journalcommands.h"
#include "openedfile.h"

#include "admincommand.h"

#include "data/module1.h"
#include "data/schema.h"
#include "data/store.h"

#include <QDateTime>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSqlDatabase>

#include <pwd.h>
#include <unistd.h>

namespace {

const QString Connection = QStringLiteral("jagawisma-admin-journal");

// Starting entries are appended table by table in this order.
const QStringList Tables{"TBL_SATPAM", "TBL_PETUGAS", "TBL_POS2", "TBL_POS3", "TBL_PESAN"};

using Admin::engineText;
using Admin::shown;
using Admin::Text;
using Admin::write;

int fail(std::FILE* err, const QString& text) {
    write(err, QStringLiteral("jagawisma-admin: %1\n").arg(text));
    return 1;
}

// A row's values in the table's column order; the password digest is left out.
QString readable(const QString& table, const QString& state) {
    // An empty state prints as -.
    if (state.isEmpty())
        return QStringLiteral("-");
    const QJsonObject row = QJsonDocument::fromJson(state.toUtf8()).object();
    QStringList parts;
    for (const QString& column : Schema::columns(table)) {
        if (column == QLatin1String("PasswordSatpam"))
            continue;
        // A value that is JSON null prints as (null); a column missing from the state, or a value
        // that is not a string, prints as empty text after the equals sign.
        const QJsonValue value = row.value(column);
        parts << QStringLiteral("%1=%2").arg(column, value.isNull() ? QStringLiteral("(null)")
                                                                    : value.toString());
    }
    return parts.join(QStringLiteral("; "));
}

QString localTime(const QString& utc) {
    const QDateTime t = QDateTime::fromString(utc, Qt::ISODateWithMs);
    // Text that does not parse as an ISO time with milliseconds is shown as it came.
    return t.isValid() ? t.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")) : utc;
}

} // namespace

namespace JournalCommands {

QString adminGuard() {
    QString user;
    // Uses the effective user's account name, or the numeric id when there is none, for example
    // admin:1000.
    if (const passwd* entry = ::getpwuid(::geteuid()); entry && entry->pw_name)
        user = QString::fromLocal8Bit(entry->pw_name);
    if (user.isEmpty())
        user = QString::number(::geteuid());
    return QStringLiteral("admin:") + user;
}

int upgrade(const QByteArray& path, std::FILE* out, std::FILE* err) {
    Admin::OpenedFile opened(Connection, path);
    if (!opened.failure.isEmpty())
        return fail(err, opened.failure);
    QSqlDatabase db = opened.db();
    // One write transaction: the journal and its starting entries, or nothing.
    if (QSqlError error = Store::execute(db, Journal::BeginWrite, {}).error; error.isValid())
        return fail(err,
                    Text::tr("%1 tidak dapat dikunci (%2)").arg(shown(path), engineText(error)));
    // Every exit after the lock is taken, including the one that changes nothing, passes through
    // this rollback or through the commit.
    auto rollback = [&db] { Store::execute(db, Journal::RollbackWrite, {}); };
    QSqlError error;
    const bool has = Journal::exists(db, error);
    if (error.isValid()) {
        rollback();
        return fail(err,
                    Text::tr("%1 tidak dapat dibaca (%2)").arg(shown(path), engineText(error)));
    }
    // A file that already has a journal is left untouched and still counts as success, with status
    // 0.
    if (has) {
        rollback();
        write(out, Text::tr("%1 sudah memiliki jurnal; tidak ada yang diubah").arg(shown(path)) +
                       QLatin1Char('\n'));
        return 0;
    }
    // Each later step runs only while error is still invalid, so the first failure skips the rest
    // and reaches the single rollback below.
    error = Journal::create(db);
    Journal::Appender appender(db);
    if (!error.isValid())
        error = appender.readHead();
    const QString guard = adminGuard();
    for (const QString& table : Tables) {
        QList<std::pair<QString, QString>> rows;
        if (!error.isValid())
            error = Journal::tableStates(db, table, rows);
        for (const auto& [key, state] : rows) {
            if (error.isValid())
                break;
            Journal::Entry e;
            e.guard = guard;
            e.action = Journal::Action::Start;
            e.table = table;
            e.key = key;
            e.after = state;
            error = appender.append(e);
        }
    }
    if (!error.isValid())
        error = Store::execute(db, Journal::CommitWrite, {}).error;
    if (error.isValid()) {
        rollback();
        return fail(err, Text::tr("jurnal tidak dapat ditambahkan; tidak ada yang diubah (%1)")
                             .arg(engineText(error)));
    }
    write(out, Text::tr("Jurnal ditambahkan ke %1: %2 entri awal, kepala %3")
                       .arg(shown(path))
                       .arg(appender.headSeq())
                       .arg(Journal::formatHead(appender.headSeq(), appender.headHash())) +
                   QLatin1Char('\n'));
    return 0;
}

int verify(const QByteArray& path, const std::optional<Journal::HeadClaim>& claim, std::FILE* out,
           std::FILE* err) {
    Admin::OpenedFile opened(Connection, path);
    if (!opened.failure.isEmpty())
        return fail(err, opened.failure);
    const Journal::VerifyResult result = Journal::verify(opened.db(), claim);
    // An engine error while reading is reported apart from a broken chain, and it returns before
    // any result line is printed.
    if (result.error.isValid())
        return fail(
            err,
            Text::tr("%1 tidak dapat diperiksa (%2)").arg(shown(path), engineText(result.error)));
    if (result.ok()) {
        // Not translated on purpose: this line is the status a script reads, worded as the
        // journal's description defines it, in every language.
        write(out,
              QStringLiteral("ok: %1 entries, head %2\n").arg(result.entries).arg(result.head()));
        if (claim)
            write(out, Text::tr("kepala %1 termasuk dalam rantai")
                               .arg(Journal::formatHead(claim->seq, claim->hash)) +
                           QLatin1Char('\n'));
        return 0;
    }
    // A firstBroken of 0 means no break was found; the difference lines are printed as
    // Journal::verify wrote them.
    if (result.firstBroken != 0)
        write(out, Text::tr("rantai putus pada entri %1: %2")
                           .arg(result.firstBroken)
                           .arg(result.brokenReason) +
                       QLatin1Char('\n'));
    for (const QString& line : result.differences)
        write(out, line + QLatin1Char('\n'));
    if (claim && !result.claimFound)
        write(out, Text::tr("kepala %1 tidak termasuk dalam rantai")
                           .arg(Journal::formatHead(claim->seq, claim->hash)) +
                       QLatin1Char('\n'));
    write(out, Text::tr("GAGAL: %1 entri, kepala %2").arg(result.entries).arg(result.head()) +
                   QLatin1Char('\n'));
    return 1;
}

int log(const QByteArray& path, const QString& table, QDate from, QDate to, const QString& guard,
        std::FILE* out, std::FILE* err) {
    Admin::OpenedFile opened(Connection, path);
    if (!opened.failure.isEmpty())
        return fail(err, opened.failure);
    QSqlError error;
    if (!Journal::exists(opened.db(), error))
        return fail(err,
                    error.isValid() ? engineText(error) : Journal::missingError().databaseText());
    // from starts at local midnight, and to becomes midnight of the following day, so for to = day
    // D the entries up to the end of D are included. An invalid date gives a null QDateTime, which
    // Journal::entries receives for the open end.
    const QDateTime fromTime = from.isValid() ? QDateTime(from, QTime(0, 0)) : QDateTime();
    const QDateTime toTime = to.isValid() ? QDateTime(to.addDays(1), QTime(0, 0)) : QDateTime();
    QList<Journal::Entry> found;
    if (error = Journal::entries(opened.db(), table, fromTime, toTime, guard, found);
        error.isValid())
        return fail(err, Text::tr("jurnal tidak dapat dibaca (%1)").arg(engineText(error)));
    write(out, Text::tr("Urutan\tWaktu (lokal)\tStasiun\tSatpam\tAksi\tTabel\tKunci") +
                   QLatin1Char('\n'));
    for (const Journal::Entry& e : found) {
        QString text = QStringLiteral("%1\t%2\t%3\t%4\t%5\t%6\t%7\n")
                           .arg(e.seq)
                           .arg(localTime(e.time), e.host, e.guard, e.action,
                                e.table.isEmpty() ? QStringLiteral("-") : e.table, e.key);
        // Entries without a table get only their first line; the others also show the row before
        // and after.
        if (!e.table.isEmpty()) {
            text += QLatin1Char('\t') + Text::tr("Sebelum: %1").arg(readable(e.table, e.before)) +
                    QLatin1Char('\n');
            text += QLatin1Char('\t') + Text::tr("Sesudah: %1").arg(readable(e.table, e.after)) +
                    QLatin1Char('\n');
            // readable hides the digest, so for these rows only whether it changed is shown.
            if (e.table == QLatin1String("TBL_SATPAM"))
                text += QLatin1Char('\t') +
                        Text::tr("Password diganti: %1")
                            .arg(Journal::passwordChanged(e) ? Text::tr("ya") : Text::tr("tidak")) +
                        QLatin1Char('\n');
        }
        write(out, text);
    }
    write(out, Text::tr("%1 entri").arg(found.size()) + QLatin1Char('\n'));
    return 0;
}

} // namespace JournalCommands
