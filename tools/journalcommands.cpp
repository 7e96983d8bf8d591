#include "journalcommands.h"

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

const QStringList Tables{"TBL_SATPAM", "TBL_PETUGAS", "TBL_POS2", "TBL_POS3", "TBL_PESAN"};

void write(std::FILE* stream, const QString& text) {
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stream);
    std::fflush(stream);
}

QString engineText(const QSqlError& error) {
    return QStringLiteral("error %1: %2")
        .arg(error.nativeErrorCode().isEmpty() ? QStringLiteral("-") : error.nativeErrorCode(),
             error.databaseText().isEmpty() ? error.driverText() : error.databaseText());
}

// The connection for one command, closed when the command ends.
class Opened {
public:
    explicit Opened(const QString& path) {
        if (!QFile::exists(path))
            failure = QStringLiteral("%1 does not exist").arg(path);
        else if (QSqlError error = Module1::openConnection(Connection, path); error.isValid())
            failure = QStringLiteral("cannot open %1 (%2)").arg(path, engineText(error));
    }
    ~Opened() {
        if (QSqlDatabase::contains(Connection)) {
            QSqlDatabase::database(Connection, false).close();
            QSqlDatabase::removeDatabase(Connection);
        }
    }
    QSqlDatabase db() const { return QSqlDatabase::database(Connection, false); }
    QString failure;
};

int fail(std::FILE* err, const QString& text) {
    write(err, QStringLiteral("jagawisma-admin: %1\n").arg(text));
    return 1;
}

// A row's values in the table's column order; the password digest is left out.
QString readable(const QString& table, const QString& state) {
    if (state.isEmpty())
        return QStringLiteral("-");
    const QJsonObject row = QJsonDocument::fromJson(state.toUtf8()).object();
    QStringList parts;
    for (const QString& column : Schema::columns(table)) {
        if (column == QLatin1String("PasswordSatpam"))
            continue;
        const QJsonValue value = row.value(column);
        parts << QStringLiteral("%1=%2").arg(column, value.isNull() ? QStringLiteral("(null)")
                                                                    : value.toString());
    }
    return parts.join(QStringLiteral("; "));
}

QString localTime(const QString& utc) {
    const QDateTime t = QDateTime::fromString(utc, Qt::ISODateWithMs);
    return t.isValid() ? t.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")) : utc;
}

} // namespace

namespace JournalCommands {

const char* const Usage =
    "  jagawisma-admin upgrade [--db PATH]\n"
    "      Adds the journal to a file made before it, with one starting entry for every row\n"
    "      already there. Until then neither the program nor this tool changes the file.\n"
    "  jagawisma-admin verify [--db PATH] [--head SEQ HASH]\n"
    "      Checks the journal's hash chain from its first entry and replays it against the\n"
    "      five tables. Prints \"ok: N entries, head SEQ HASH\", or the first broken entry and\n"
    "      every row that differs. --head also proves that a head written down earlier (as\n"
    "      printed, or the whole hash) is still part of the chain. Exit status 0 only when\n"
    "      everything agrees.\n"
    "  jagawisma-admin log [--table T] [--from DATE] [--to DATE] [--guard CODE] [--db PATH]\n"
    "      Prints the journal. DATE is YYYY-MM-DD in local time, both ends included;\n"
    "      --guard also finds failed sign-ins with that code.\n";

QString adminGuard() {
    QString user;
    if (const passwd* entry = ::getpwuid(::geteuid()); entry && entry->pw_name)
        user = QString::fromLocal8Bit(entry->pw_name);
    if (user.isEmpty())
        user = QString::number(::geteuid());
    return QStringLiteral("admin:") + user;
}

int upgrade(const QString& path, std::FILE* out, std::FILE* err) {
    Opened opened(path);
    if (!opened.failure.isEmpty())
        return fail(err, opened.failure);
    QSqlDatabase db = opened.db();
    // One write transaction: the journal and its starting entries, or nothing.
    if (QSqlError error = Store::execute(db, Journal::BeginWrite, {}).error; error.isValid())
        return fail(err, QStringLiteral("cannot lock %1 (%2)").arg(path, engineText(error)));
    auto rollback = [&db] { Store::execute(db, Journal::RollbackWrite, {}); };
    QSqlError error;
    const bool has = Journal::exists(db, error);
    if (error.isValid()) {
        rollback();
        return fail(err, QStringLiteral("cannot read %1 (%2)").arg(path, engineText(error)));
    }
    if (has) {
        rollback();
        write(out, QStringLiteral("%1 has the journal already; nothing was changed\n").arg(path));
        return 0;
    }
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
        return fail(err, QStringLiteral("cannot add the journal; nothing was changed (%1)")
                             .arg(engineText(error)));
    }
    write(out, QStringLiteral("Journal added to %1: %2 starting entries, head %3\n")
                   .arg(path)
                   .arg(appender.headSeq())
                   .arg(Journal::formatHead(appender.headSeq(), appender.headHash())));
    return 0;
}

int verify(const QString& path, const std::optional<Journal::HeadClaim>& claim, std::FILE* out,
           std::FILE* err) {
    Opened opened(path);
    if (!opened.failure.isEmpty())
        return fail(err, opened.failure);
    const Journal::VerifyResult result = Journal::verify(opened.db(), claim);
    if (result.error.isValid())
        return fail(err,
                    QStringLiteral("cannot verify %1 (%2)").arg(path, engineText(result.error)));
    if (result.ok()) {
        write(out,
              QStringLiteral("ok: %1 entries, head %2\n").arg(result.entries).arg(result.head()));
        if (claim)
            write(out, QStringLiteral("head %1 is part of the chain\n")
                           .arg(Journal::formatHead(claim->seq, claim->hash)));
        return 0;
    }
    if (result.firstBroken != 0)
        write(out, QStringLiteral("chain broken at entry %1: %2\n")
                       .arg(result.firstBroken)
                       .arg(result.brokenReason));
    for (const QString& line : result.differences)
        write(out, line + QLatin1Char('\n'));
    if (claim && !result.claimFound)
        write(out, QStringLiteral("head %1 is not part of the chain\n")
                       .arg(Journal::formatHead(claim->seq, claim->hash)));
    write(out,
          QStringLiteral("FAILED: %1 entries, head %2\n").arg(result.entries).arg(result.head()));
    return 1;
}

int log(const QString& path, const QString& table, QDate from, QDate to, const QString& guard,
        std::FILE* out, std::FILE* err) {
    Opened opened(path);
    if (!opened.failure.isEmpty())
        return fail(err, opened.failure);
    QSqlError error;
    if (!Journal::exists(opened.db(), error))
        return fail(err,
                    error.isValid() ? engineText(error) : Journal::missingError().databaseText());
    const QDateTime fromTime = from.isValid() ? QDateTime(from, QTime(0, 0)) : QDateTime();
    const QDateTime toTime = to.isValid() ? QDateTime(to.addDays(1), QTime(0, 0)) : QDateTime();
    QList<Journal::Entry> found;
    if (error = Journal::entries(opened.db(), table, fromTime, toTime, guard, found);
        error.isValid())
        return fail(err, QStringLiteral("cannot read the journal (%1)").arg(engineText(error)));
    write(out, QStringLiteral("Urutan\tWaktu (lokal)\tStasiun\tSatpam\tAksi\tTabel\tKunci\n"));
    for (const Journal::Entry& e : found) {
        QString text = QStringLiteral("%1\t%2\t%3\t%4\t%5\t%6\t%7\n")
                           .arg(e.seq)
                           .arg(localTime(e.time), e.host, e.guard, e.action,
                                e.table.isEmpty() ? QStringLiteral("-") : e.table, e.key);
        if (!e.table.isEmpty()) {
            text += QStringLiteral("\tSebelum: %1\n").arg(readable(e.table, e.before));
            text += QStringLiteral("\tSesudah: %1\n").arg(readable(e.table, e.after));
            if (e.table == QLatin1String("TBL_SATPAM"))
                text += QStringLiteral("\tPassword diganti: %1\n")
                            .arg(Journal::passwordChanged(e) ? QStringLiteral("ya")
                                                             : QStringLiteral("tidak"));
        }
        write(out, text);
    }
    write(out, QStringLiteral("%1 entri\n").arg(found.size()));
    return 0;
}

bool handles(const QString& command) {
    return command == QLatin1String("upgrade") || command == QLatin1String("verify") ||
           command == QLatin1String("log");
}

int run(const QStringList& args, const QString& defaultPath, std::FILE* out, std::FILE* err) {
    const QString command = args.value(0);
    QString path = defaultPath, table, guard;
    QDate from, to;
    std::optional<Journal::HeadClaim> claim;
    auto usage = [err](const QString& text) {
        write(err, QStringLiteral("jagawisma-admin: %1\n").arg(text));
        return 2;
    };
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString& option = args[i];
        const int needs = option == QLatin1String("--head") ? 2 : 1;
        if (i + needs >= args.size())
            return usage(
                QStringLiteral("%1 needs %2").arg(option, needs == 2 ? "SEQ HASH" : "a value"));
        const QString value = args[i + 1];
        const bool isLog = command == QLatin1String("log");
        if (option == QLatin1String("--db")) {
            path = value;
        } else if (isLog && option == QLatin1String("--table")) {
            if (!Tables.contains(value))
                return usage(
                    QStringLiteral("unknown table %1 (one of %2)").arg(value, Tables.join(' ')));
            table = value;
        } else if (isLog &&
                   (option == QLatin1String("--from") || option == QLatin1String("--to"))) {
            const QDate date = QDate::fromString(value, QStringLiteral("yyyy-MM-dd"));
            if (!date.isValid())
                return usage(
                    QStringLiteral("%1 takes a date as YYYY-MM-DD, not %2").arg(option, value));
            (option == QLatin1String("--from") ? from : to) = date;
        } else if (isLog && option == QLatin1String("--guard")) {
            guard = value;
        } else if (command == QLatin1String("verify") && option == QLatin1String("--head")) {
            bool numeric = false;
            const qint64 seq = value.toLongLong(&numeric);
            const QString hash = args[i + 2].toLower();
            static const QRegularExpression hex(QStringLiteral("^([0-9a-f]{20}|[0-9a-f]{64})$"));
            if (!numeric || seq < 1 || !hex.match(hash).hasMatch())
                return usage(QStringLiteral("--head takes the sequence number and 20 or 64 hex "
                                            "digits, as verify prints them"));
            claim = Journal::HeadClaim{seq, hash};
        } else {
            return usage(QStringLiteral("unknown option %1 for %2").arg(option, command));
        }
        i += needs;
    }
    if (command == QLatin1String("upgrade"))
        return upgrade(path, out, err);
    if (command == QLatin1String("verify"))
        return verify(path, claim, out, err);
    return log(path, table, from, to, guard, out, err);
}

} // namespace JournalCommands
