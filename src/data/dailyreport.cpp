/*
 * Gathers what one day's logbook page holds from the journal and the live tables. readRows replays
 * the journal from the start of the day to find the keys inserted that day and still present, then
 * reads each row as it is now through the table's lookup statement. build wraps that, the day's
 * edits, deletions and sign-ins, the guards' names and the journal head in one transaction, then
 * adds up visitors from the rows already in memory. The helpers turn the journal's ISO timestamps
 * and JSON row states into local times and "column: value" text.
 */
#include "dailyreport.h"

#include "journal.h"
#include "schema.h"
#include "statements.h"
#include "store.h"

#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>

namespace {

// Every early return between these two goes through build's fail, which ends the transaction
// first.
constexpr Sql ReadTogether{"BEGIN"};
constexpr Sql DoneReading{"COMMIT"};
constexpr Sql GuardName{"SELECT NamaSatpam FROM TBL_SATPAM WHERE KodeSatpam = ?"};

const QString Site = QStringLiteral("PT WIRANDAKA");

// An unknown table gives null, which readRows turns into a StatementError naming it.
const TableStatements* statementsOf(const QString& table) {
    for (const TableStatements* s : {&Statements::Petugas, &Statements::Pos2, &Statements::Pos3,
                                     &Statements::Pesan, &Statements::Satpam}) {
        if (table == QLatin1String(s->table))
            return s;
    }
    return nullptr;
}

// A string that does not parse gives an invalid QDateTime.
QDateTime localTime(const QString& utc) {
    return QDateTime::fromString(utc, Qt::ISODateWithMs).toLocalTime();
}

// Text that is not a JSON object also ends up as an empty object, since object() of any other
// document is empty.
QJsonObject objectOf(const QString& state) {
    return state.isEmpty() ? QJsonObject() : QJsonDocument::fromJson(state.toUtf8()).object();
}

// A number 7 gives "7", true gives "true", and null or a missing column gives an empty string.
QString text(const QJsonValue& value) {
    return value.isString() ? value.toString() : value.toVariant().toString();
}

// "Column: value" for each column named, in the table's order.
QString describe(const QStringList& columns, const QJsonObject& row) {
    // Example: columns Nama, Jam with {"Nama":"Adi","Jam":7} give "Nama: Adi; Jam: 7".
    QStringList parts;
    for (const QString& column : columns)
        parts << column + QStringLiteral(": ") + text(row.value(column));
    return parts.join(QStringLiteral("; "));
}

// For an edit, before {Nama: Adi, Jam: 7} and after {Nama: Budi, Jam: 7} give before "Nama: Adi"
// and after "Nama: Budi". An edit touching only columns outside the list gives two empty strings.
DailyReport::Change changeOf(const Journal::Entry& e, const QStringList& columns) {
    DailyReport::Change change;
    change.time = localTime(e.time);
    change.guard = e.guard;
    change.key = e.key;
    change.deleted = e.action == Journal::Action::Delete;
    const QJsonObject before = objectOf(e.before), after = objectOf(e.after);
    if (change.deleted) {
        change.before = describe(columns, before);
        return change;
    }
    QStringList changed;
    // JSON values compare with their type, so the string "7" against the number 7 counts as
    // changed.
    for (const QString& column : columns) {
        if (before.value(column) != after.value(column))
            changed << column;
    }
    change.before = describe(changed, before);
    change.after = describe(changed, after);
    return change;
}

QSqlError readRows(const QSqlDatabase& db, const QString& table, QDate date,
                   QList<DailyReport::Recorded>& rows) {
    rows.clear();
    const TableStatements* statements = statementsOf(table);
    if (!statements)
        return QSqlError(QStringLiteral("tabel %1 tidak dikenal").arg(table), QString(),
                         QSqlError::StatementError);
    // Every entry of the table from the start of the day on: a row recorded that day is
    // still there unless a later entry deleted it, that day or after.
    QList<Journal::Entry> entries;
    if (QSqlError error = Journal::entries(db, table, QDateTime(date, QTime(0, 0)), QDateTime(),
                                           QString(), entries);
        error.isValid())
        return error;
    // Inserts at or after the next midnight are ignored, but a delete at any later time drops the
    // key. A row inserted at 09:00 and deleted the next morning is left out. A key inserted,
    // deleted and inserted again that day keeps the time and guard of the insert that comes last
    // in the list.
    const QDateTime dayEnd(date.addDays(1), QTime(0, 0));
    QHash<QString, const Journal::Entry*> latestInsert;
    for (const Journal::Entry& e : entries) {
        if (e.action == Journal::Action::Insert && localTime(e.time) < dayEnd)
            latestInsert.insert(e.key, &e);
        else if (e.action == Journal::Action::Delete)
            latestInsert.remove(e.key);
    }
    // QHash order is arbitrary; sorting by journal sequence gives the order recorded.
    QList<const Journal::Entry*> inserts = latestInsert.values();
    std::sort(inserts.begin(), inserts.end(),
              [](const Journal::Entry* a, const Journal::Entry* b) { return a->seq < b->seq; });
    for (const Journal::Entry* e : inserts) {
        QSqlQuery rs(db);
        if (QSqlError error = Store::open(rs, statements->lookup, {e->key}); error.isValid())
            return error;
        // A key whose row is gone is skipped; only an engine error stops the read, and rows
        // gathered so far stay in the list.
        if (!rs.next()) {
            if (rs.lastError().isValid())
                return rs.lastError();
            continue;
        }
        DailyReport::Recorded row;
        row.key = e->key;
        for (int c = 0; c < rs.record().count(); ++c)
            row.values << rs.value(c).toString();
        row.recorded = localTime(e->time);
        row.guard = e->guard;
        rows.append(row);
    }
    return {};
}

} // namespace

namespace DailyReport {

// Digits must match exactly, with no trimming (" 1" is refused); "pesan" may be in any case.
std::optional<Book> bookNamed(const QString& name) {
    if (name == QLatin1String("1"))
        return Book::Pos1;
    if (name == QLatin1String("2"))
        return Book::Pos2;
    if (name == QLatin1String("3"))
        return Book::Pos3;
    if (name.compare(QLatin1String("pesan"), Qt::CaseInsensitive) == 0)
        return Book::Pesan;
    return std::nullopt;
}

// Book::Pesan, and any value outside the four, falls out of the switch to the notice register's
// table.
QString tableOf(Book book) {
    switch (book) {
    case Book::Pos1:
        return QStringLiteral("TBL_PETUGAS");
    case Book::Pos2:
        return QStringLiteral("TBL_POS2");
    case Book::Pos3:
        return QStringLiteral("TBL_POS3");
    case Book::Pesan:
        break;
    }
    return QStringLiteral("TBL_PESAN");
}

QString titleOf(Book book) {
    switch (book) {
    case Book::Pos1:
        return QStringLiteral("Laporan Harian Pos 1");
    case Book::Pos2:
        return QStringLiteral("Laporan Harian Pos 2");
    case Book::Pos3:
        return QStringLiteral("Laporan Harian Pos 3");
    case Book::Pesan:
        break;
    }
    return QStringLiteral("Laporan Pesan Keamanan");
}

// Compares exact names, so a name in other case matches no book.
std::optional<Book> bookOfTable(const QString& table) {
    for (Book book : {Book::Pos1, Book::Pos2, Book::Pos3, Book::Pesan}) {
        if (tableOf(book) == table)
            return book;
    }
    return std::nullopt;
}

// A 15-digit cap keeps each count below 10^15, so over nine thousand maximal rows fit in a qint64
// sum. Example: "  12 " gives 12, "007" gives 7.
std::optional<qint64> visitorCount(const QString& value) {
    const QString trimmed = value.trimmed();
    // Digits only: "-2", "1,5" or "3 orang" are not a count to add up.
    if (trimmed.isEmpty() || trimmed.size() > 15 ||
        !std::all_of(trimmed.begin(), trimmed.end(),
                     [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }))
        return std::nullopt;
    return trimmed.toLongLong();
}

// Unlike build, this runs in no transaction of its own.
QSqlError recordedOn(const QSqlDatabase& db, const QString& table, QDate date,
                     QList<Recorded>& rows) {
    return readRows(db, table, date, rows);
}

QSqlError build(const QSqlDatabase& db, Book book, QDate date, Content& content) {
    content = Content();
    content.site = Site;
    content.title = titleOf(book);
    content.book = book;
    content.date = date;
    const QString table = tableOf(book);
    content.columns = Schema::columns(table);
    content.countsVisitors = book != Book::Pesan;

    QSqlError lookError;
    // A missing journal is refused before BEGIN, so nothing needs ending.
    if (!Journal::exists(db, lookError))
        return lookError.isValid() ? lookError : Journal::missingError();
    if (Store::Outcome begun = Store::execute(db, ReadTogether, {}); !begun.ok())
        return begun.error;
    // The transaction is ended whatever COMMIT reports, and the first error is what the caller
    // gets.
    auto fail = [&db](QSqlError error) {
        Store::execute(db, DoneReading, {});
        return error;
    };

    if (QSqlError error = readRows(db, table, date, content.rows); error.isValid())
        return fail(error);

    QList<Journal::Entry> day;
    if (QSqlError error = Journal::entriesOfDay(db, QString(), date, day); error.isValid())
        return fail(error);
    QHash<QString, int> signedIn;
    for (const Journal::Entry& e : day) {
        if (e.table == table &&
            (e.action == Journal::Action::Update || e.action == Journal::Action::Delete))
            content.changes.append(changeOf(e, content.columns));
        // Sign-ins are taken whatever their table, and only a guard's first one in the day's list
        // is kept.
        if (e.action == Journal::Action::SignIn && !signedIn.contains(e.guard)) {
            signedIn.insert(e.guard, int(content.signIns.size()));
            content.signIns.append({localTime(e.time), e.guard, QString()});
        }
    }
    for (SignIn& s : content.signIns) {
        QSqlQuery rs(db);
        // A guard code with no row in TBL_SATPAM keeps an empty name.
        if (QSqlError error = Store::open(rs, GuardName, {s.guard}); error.isValid())
            return fail(error);
        if (rs.next())
            s.name = rs.value(0).toString();
    }

    // Read before COMMIT, so the head matches the entries just read.
    Journal::Appender head(db);
    if (QSqlError error = head.readHead(); error.isValid())
        return fail(error);
    content.journalHead = Journal::formatHead(head.headSeq(), head.headHash());
    content.madeAt = QDateTime::currentDateTime();
    // Returned directly: going through fail would commit a second time.
    if (Store::Outcome done = Store::execute(db, DoneReading, {}); !done.ok())
        return done.error;

    if (content.countsVisitors) {
        // If JumlahTamu is not a column, indexOf gives -1, value(-1) an empty string, and every
        // row counts as without a number. Values "2", " 3" and "dua" give visitors 5 and
        // withoutNumber 1.
        const qsizetype column = content.columns.indexOf(QStringLiteral("JumlahTamu"));
        for (const Recorded& row : content.rows) {
            if (const std::optional<qint64> n = visitorCount(row.values.value(column)))
                content.visitors += *n;
            else
                ++content.withoutNumber;
        }
    }
    return {};
}

} // namespace DailyReport
