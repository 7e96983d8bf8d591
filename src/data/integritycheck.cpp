/*
 * Checks, without writing, whether a file is a usable database of this program and gathers what it
 * finds into a Report of faults, warnings and row counts. check first tests the file's leading
 * bytes, then opens it read-only and runs all schema and count queries inside one read transaction
 * through the self-finalizing Statement wrapper. Inside that transaction, checkDatabase runs
 * SQLite's own integrity check and goes on to columns, keys, count triggers, stored counts and
 * guard passwords only when it passes. After the connection closes, a report with no faults gets
 * the journal's verification added, and any fault at the end empties the row counts.
 */
#include "integritycheck.h"

#include "journalfile.h"
#include "password.h"
#include "schema.h"
#include "sql.h"

#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

namespace {

// Milliseconds a statement waits on a lock held by a saving program before failing as busy; 10000
// is ten seconds.
constexpr int BusyTimeoutMs = 10000;

// Yields one text row per problem, or a single row "ok" when the file is whole; checkEngine relies
// on that shape.
constexpr Sql IntegrityStatement{"PRAGMA integrity_check"};
// All the reads in one transaction: a count and the row-count table are seen at one moment
// even while the program saves.
constexpr Sql BeginStatement{"BEGIN"};
// Ending a read-only transaction with COMMIT only releases its shared lock; nothing is written.
constexpr Sql EndStatement{"COMMIT"};
// pk is each column's position in the primary key, 0 when it is not part of it, and ordering by
// cid keeps declaration order so checkTable can compare order as well as presence.
constexpr Sql ColumnsStatement{"SELECT name, pk FROM pragma_table_info(?) ORDER BY cid"};
// NOCASE finds a table or trigger created with different letter case; tbl_name is the table a
// trigger is attached to.
constexpr Sql ObjectStatement{
    "SELECT type, tbl_name, sql FROM sqlite_schema WHERE name = ? COLLATE NOCASE"};
// No row here means the table is not recorded at all, which checkDatabase reports apart from a
// wrong count.
constexpr Sql StoredCountStatement{"SELECT JumlahBaris FROM TBL_JUMLAH WHERE NamaTabel = ?"};
// Column 0 names the guard in a warning; column 1 is what gets tested as a hash.
constexpr Sql GuardPasswordsStatement{"SELECT KodeSatpam, PasswordSatpam FROM TBL_SATPAM"};

// Table names cannot be bound, so each table has its own fixed count.
struct Counted {
    const char* table;
    Sql count;
};
// This order is the order of report.rows and of tables(), so a table added here appears in both.
constexpr Counted Counts[] = {
    {"TBL_SATPAM", "SELECT count(*) FROM TBL_SATPAM"},
    {"TBL_PETUGAS", "SELECT count(*) FROM TBL_PETUGAS"},
    {"TBL_POS2", "SELECT count(*) FROM TBL_POS2"},
    {"TBL_POS3", "SELECT count(*) FROM TBL_POS3"},
    {"TBL_PESAN", "SELECT count(*) FROM TBL_PESAN"},
};

// Reads the connection's most recent failure, so it must run before any other call on db replaces
// that error.
QString engineText(sqlite3* db) {
    return QStringLiteral("galat %1: %2")
        .arg(sqlite3_extended_errcode(db))
        .arg(QString::fromUtf8(sqlite3_errmsg(db)));
}

// A prepared statement that finalizes itself.
class Statement {
public:
    // Binds values to parameters 1, 2, ... in order; the first failure leaves ok_ false, so next()
    // returns false at once and failed() is true. SQLITE_TRANSIENT makes SQLite copy each buffer,
    // needed because utf8 is destroyed at the end of each pass.
    Statement(sqlite3* db, Sql statement, const QStringList& values = {}) : db_(db) {
        ok_ = sqlite3_prepare_v2(db, statement.text(), -1, &s_, nullptr) == SQLITE_OK;
        for (int i = 0; ok_ && i < values.size(); ++i) {
            const QByteArray utf8 = values[i].toUtf8();
            ok_ = sqlite3_bind_text(s_, i + 1, utf8.constData(), int(utf8.size()),
                                    SQLITE_TRANSIENT) == SQLITE_OK;
        }
    }
    // Finalizing the null handle left by a failed prepare is a no-op in SQLite.
    ~Statement() { sqlite3_finalize(s_); }
    // A copy would finalize the same handle twice.
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // True with a row to read; false at the end or on a failure (see failed()).
    bool next() {
        if (!ok_)
            return false;
        const int step = sqlite3_step(s_);
        if (step == SQLITE_ROW)
            return true;
        // Any step result other than a row or done, such as busy after the timeout, becomes a
        // failure.
        ok_ = step == SQLITE_DONE;
        done_ = true;
        return false;
    }
    bool failed() const { return !ok_; }
    // The column text is valid only until the next step, so it is copied here; a NULL column gives
    // a null QString, which reads as empty.
    QString text(int column) const {
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s_, column));
        return p ? QString::fromUtf8(p) : QString();
    }
    // Tells a stored NULL from zero, since number() returns 0 for both.
    bool isNull(int column) const { return sqlite3_column_type(s_, column) == SQLITE_NULL; }
    qint64 number(int column) const { return sqlite3_column_int64(s_, column); }
    QString error() const { return engineText(db_); }

private:
    sqlite3* db_;
    sqlite3_stmt* s_ = nullptr;
    bool ok_ = false;
    bool done_ = false;
};

// The file's first bytes, as every SQLite database starts.
constexpr char Header[] = "SQLite format 3";

// Adds exactly one reason and returns false at the first test that fails: missing, not a regular
// file, unreadable, empty, or wrong header. sizeof Header is 16 with the terminating zero, the
// full SQLite magic; a file of 1 to 15 bytes reads short and fails the comparison rather than the
// empty test.
bool fileLooksLikeDatabase(const QString& path, QStringList& faults) {
    QFileInfo info(path);
    if (!info.exists()) {
        faults << QStringLiteral("berkas %1 tidak ada").arg(path);
        return false;
    }
    if (!info.isFile()) {
        faults << QStringLiteral("%1 bukan berkas biasa").arg(path);
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        faults << QStringLiteral("berkas %1 tidak dapat dibaca: %2").arg(path, file.errorString());
        return false;
    }
    const QByteArray start = file.read(sizeof Header);
    if (start.isEmpty()) {
        faults << QStringLiteral("berkas %1 kosong (0 bita): bukan basis data").arg(path);
        return false;
    }
    if (start != QByteArray(Header, sizeof Header)) {
        faults << QStringLiteral("berkas %1 bukan basis data SQLite (kepala berkas tidak dikenal)")
                      .arg(path);
        return false;
    }
    return true;
}

bool checkEngine(sqlite3* db, QStringList& faults) {
    Statement s(db, IntegrityStatement);
    QStringList found;
    while (s.next())
        found << s.text(0);
    if (s.failed()) {
        faults << QStringLiteral("pemeriksaan keutuhan gagal: %1").arg(s.error());
        return false;
    }
    // Anything other than exactly one "ok" row counts as damage, and each returned line becomes
    // its own fault.
    if (found != QStringList{QStringLiteral("ok")}) {
        for (const QString& line : found)
            faults << QStringLiteral("keutuhan: %1").arg(line);
        return false;
    }
    return true;
}

// The kind and table of a schema object, empty when there is none.
struct Object {
    QString type, table, sql;
};
// Returns false both when no object has the name and when the query fails; only a failure adds a
// fault here, and callers add their own missing-object fault either way.
bool findObject(sqlite3* db, const QString& name, Object& object, QStringList& faults) {
    Statement s(db, ObjectStatement, {name});
    if (s.next()) {
        object = {s.text(0), s.text(1), s.text(2)};
        return true;
    }
    if (s.failed())
        faults << QStringLiteral("skema tidak dapat dibaca: %1").arg(s.error());
    return false;
}

// Checks the table's columns against the expected ones; true when the table is there.
bool checkTable(sqlite3* db, const QString& table, const QStringList& expected,
                QStringList& faults) {
    Object object;
    // An object of that name that is not a table is reported as a missing table.
    if (!findObject(db, table, object, faults) || object.type != QLatin1String("table")) {
        faults << QStringLiteral("tabel %1 tidak ada").arg(table);
        return false;
    }
    Statement s(db, ColumnsStatement, {table});
    QStringList names;
    QList<qint64> keys;
    while (s.next()) {
        names << s.text(0);
        keys << s.number(1);
    }
    if (s.failed()) {
        faults << QStringLiteral("kolom tabel %1 tidak dapat dibaca: %2").arg(table, s.error());
        return false;
    }
    // Names compare case-insensitively, as SQLite matches column names.
    for (const QString& column : expected) {
        if (!names.contains(column, Qt::CaseInsensitive))
            faults << QStringLiteral("tabel %1: kolom %2 tidak ada").arg(table, column);
    }
    // A column past the expected count is unknown; a mismatch at position i is reported only when
    // the expected name exists elsewhere, so a missing column is not reported again. Example:
    // expected A,B,C against actual A,C,B reports position 2 should be B but is C, and position 3
    // should be C but is B.
    for (qsizetype i = 0; i < names.size(); ++i) {
        if (i >= expected.size()) {
            faults << QStringLiteral("tabel %1: kolom %2 tidak dikenal").arg(table, names[i]);
        } else if (names[i].compare(expected[i], Qt::CaseInsensitive) != 0 &&
                   names.contains(expected[i], Qt::CaseInsensitive)) {
            faults << QStringLiteral("tabel %1: kolom ke-%2 seharusnya %3, ternyata %4")
                          .arg(table)
                          .arg(i + 1)
                          .arg(expected[i], names[i]);
        }
    }
    // The first column, alone, is the key.
    for (qsizetype i = 0; i < names.size(); ++i) {
        const bool shouldBeKey = i == 0;
        // Any nonzero pk counts as key, so in a composite key starting with the first column every
        // other member is flagged.
        if ((keys[i] != 0) != shouldBeKey)
            faults << (shouldBeKey
                           ? QStringLiteral("tabel %1: kolom %2 bukan kunci utama")
                           : QStringLiteral("tabel %1: kolom %2 seharusnya bukan bagian kunci"))
                          .arg(table, names[i]);
    }
    // True despite column faults: the table exists and can still be counted.
    return true;
}

// Each table has a trigger that adds one on insert and one that takes one away on delete.
void checkTriggers(sqlite3* db, const QString& table, QStringList& faults) {
    const struct {
        const char* suffix;
        const char* event;
        const char* change;
    } triggers[] = {{"_TAMBAH", "AFTER INSERT", "+ 1"}, {"_KURANG", "AFTER DELETE", "- 1"}};
    for (const auto& t : triggers) {
        const QString name = table + QLatin1String(t.suffix);
        Object object;
        // A missing trigger is reported and the other one is still checked.
        if (!findObject(db, name, object, faults) || object.type != QLatin1String("trigger")) {
            faults << QStringLiteral("pemicu %1 (jumlah baris %2) tidak ada").arg(name, table);
            continue;
        }
        // simplified() collapses whitespace and line breaks so a trigger written over several
        // lines still contains the event as one phrase. The tests are text matches on the stored
        // CREATE statement: event and UPDATE ignore case, while the change amount and the quoted
        // table name must match exactly.
        const QString sql = object.sql.simplified();
        if (object.table.compare(table, Qt::CaseInsensitive) != 0 ||
            !sql.contains(QLatin1String(t.event), Qt::CaseInsensitive) ||
            !sql.contains(QLatin1String("UPDATE TBL_JUMLAH"), Qt::CaseInsensitive) ||
            !sql.contains(QLatin1String(t.change)) ||
            !sql.contains(QLatin1Char('\'') + table + QLatin1Char('\'')))
            faults << QStringLiteral("pemicu %1 tidak menghitung baris %2 dengan benar")
                          .arg(name, table);
    }
}

// Called only when TBL_SATPAM was found. A value that Password::looksLikeHash rejects is a
// warning, not a fault, since the file stays fit to use or restore.
void checkGuardPasswords(sqlite3* db, IntegrityCheck::Report& report) {
    Statement s(db, GuardPasswordsStatement);
    while (s.next()) {
        if (!Password::looksLikeHash(s.text(1)))
            report.warnings << QStringLiteral(
                                   "penjaga %1: kata sandi tersimpan bukan hash argon2id, jadi "
                                   "tidak ada yang bisa masuk dengannya; beri kata sandi baru "
                                   "dengan jagawisma-admin")
                                   .arg(s.text(0));
    }
    if (s.failed())
        report.faults << QStringLiteral("tabel TBL_SATPAM tidak dapat dibaca: %1").arg(s.error());
}

// Once the journal exists: everything its verification checks (the chain and the tables
// against it) is added here as faults.
// Once the file has the journal: its chain, and the five tables against the replayed journal.
void addJournalFindings(const QString& path, IntegrityCheck::Report& report) {
    const JournalFile::Reading reading = JournalFile::verify(path);
    // The database's own message is preferred, and the driver's is used when it is empty.
    if (reading.error.isValid()) {
        report.faults << QStringLiteral("jurnal tidak dapat dibaca: %1")
                             .arg(reading.error.databaseText().isEmpty()
                                      ? reading.error.driverText()
                                      : reading.error.databaseText());
        return;
    }
    // A file with no journal yet gets no journal findings, so soundness rests on the checks above.
    if (!reading.exists)
        return;
    const Journal::VerifyResult& verified = reading.verified;
    // firstBroken is the number of the first broken entry, 0 when the whole chain holds.
    if (verified.firstBroken != 0)
        report.faults << QStringLiteral("jurnal: rantai putus pada entri %1: %2")
                             .arg(verified.firstBroken)
                             .arg(verified.brokenReason);
    for (const QString& difference : verified.differences)
        report.faults << QStringLiteral("jurnal: %1").arg(difference);
}

// The engine check gates everything; TBL_JUMLAH being found gates the stored-count comparisons;
// each table is counted only once checkTable has found it.
void checkDatabase(sqlite3* db, IntegrityCheck::Report& report) {
    QStringList& faults = report.faults;
    report.intact = checkEngine(db, faults);
    if (!report.intact)
        return; // a damaged file says nothing sure about its tables
    // Without TBL_JUMLAH, tables are still checked and counted, but no stored count is compared.
    bool countsReadable =
        checkTable(db, QStringLiteral("TBL_JUMLAH"),
                   {QStringLiteral("NamaTabel"), QStringLiteral("JumlahBaris")}, faults);
    bool guardsReadable = false;
    for (const Counted& counted : Counts) {
        const QString table = QString::fromLatin1(counted.table);
        if (!checkTable(db, table, Schema::columns(table), faults))
            continue;
        // Passwords are read only when the guard table was found.
        guardsReadable = guardsReadable || table == QLatin1String("TBL_SATPAM");
        checkTriggers(db, table, faults);
        Statement count(db, counted.count);
        // count(*) always returns one row, so no row means the query failed.
        if (!count.next()) {
            faults << QStringLiteral("tabel %1 tidak dapat dihitung: %2").arg(table, count.error());
            continue;
        }
        const qint64 rows = count.number(0);
        // rows follows Counts order and holds only the tables that could be counted.
        report.rows.append({table, rows});
        if (!countsReadable)
            continue;
        Statement stored(db, StoredCountStatement, {table});
        if (!stored.next()) {
            faults
                << (stored.failed()
                        ? QStringLiteral("TBL_JUMLAH tidak dapat dibaca: %1").arg(stored.error())
                        : QStringLiteral("TBL_JUMLAH tidak mencatat jumlah baris %1").arg(table));
        } else if (stored.isNull(0) || stored.number(0) != rows) {
            faults << QStringLiteral("TBL_JUMLAH mencatat %1 baris untuk %2, tabel berisi %3")
                          .arg(stored.isNull(0) ? QStringLiteral("kosong")
                                                : QString::number(stored.number(0)),
                               table)
                          .arg(rows);
        }
    }
    if (guardsReadable)
        checkGuardPasswords(db, report);
}

} // namespace

namespace IntegrityCheck {

// Built once on first call from Counts, so it lists the same tables in the same order as
// report.rows.
const QStringList& tables() {
    static const QStringList names = [] {
        QStringList n;
        for (const Counted& counted : Counts)
            n << QString::fromLatin1(counted.table);
        return n;
    }();
    return names;
}

// Runs only the file-level test that check starts with, without opening SQLite; why gets its
// single reason, or stays empty when the file passes.
bool looksLikeDatabase(const QString& path, QString& why) {
    QStringList faults;
    const bool ok = fileLooksLikeDatabase(path, faults);
    why = faults.join(QStringLiteral("; "));
    return ok;
}

// Each early return leaves at least one fault, so sound() is false and rows stays empty.
Report check(const QString& path) {
    Report report;
    if (!fileLooksLikeDatabase(path, report.faults))
        return report;
    sqlite3* db = nullptr;
    // Read-only, and never a new file: the check changes nothing.
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) !=
        SQLITE_OK) {
        // sqlite3_open_v2 leaves db null only when it could not allocate the handle; otherwise db
        // carries the error and must still be closed, and sqlite3_close accepts null as well.
        report.faults << QStringLiteral("berkas %1 tidak dapat dibuka: %2")
                             .arg(path, db ? engineText(db) : QStringLiteral("kehabisan memori"));
        sqlite3_close(db);
        return report;
    }
    // Without a timeout, any lock held by a saving program would fail the reads at once.
    sqlite3_busy_timeout(db, BusyTimeoutMs);
    {
        // BEGIN is deferred: the shared lock is taken at the first read inside checkDatabase and
        // held until COMMIT. The block finalizes the statement before the reads run.
        Statement begin(db, BeginStatement);
        begin.next();
    }
    checkDatabase(db, report);
    {
        // Every Statement in checkDatabase is scoped there and already finalized, so no pending
        // read holds up COMMIT.
        Statement end(db, EndStatement);
        end.next();
    }
    sqlite3_close(db);
    // The journal is consulted only for an otherwise sound file, and its findings then count as
    // faults too.
    if (report.sound())
        addJournalFindings(path, report);
    // Cleared after the journal findings too, so rows can be non-empty only in a sound report.
    if (!report.sound())
        report.rows.clear();
    return report;
}

} // namespace IntegrityCheck
