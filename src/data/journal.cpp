/*
 * Keeps a hash-chained log of changes to the five data tables inside the database, and checks the
 * tables against it. Change brackets one save: begin takes the write lock and captures the row,
 * and commit captures it again and appends an entry through Appender, which numbers it one past
 * the head and hashes it together with the previous entry's hash. record appends an entry tied to
 * no row. Rows are captured as compact JSON with the guard password replaced by a digest. verify
 * replays every entry in one read transaction, checking numbering and hashes, and compares the
 * replayed rows with the live tables; entries and entriesOfDay read filtered entries back.
 */
#include "journal.h"

#include "schema.h"
#include "sql.h"
#include "store.h"

#include <QDateTime>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSysInfo>

#include <sodium.h>

#include <cstring>
#include <map>

namespace {

constexpr Sql CreateStatements[] = {
    // AUTOINCREMENT keeps the highest number ever given in sqlite_sequence, so the last
    // entries cut off the end leave a trace there too.
    // An empty field is stored as NULL and read back as empty, for the hash as for the reader.
    "CREATE TABLE TBL_JURNAL (Urutan INTEGER PRIMARY KEY AUTOINCREMENT, Waktu TEXT NOT NULL, "
    "Stasiun TEXT, Satpam TEXT, Aksi TEXT NOT NULL, Tabel TEXT, Kunci TEXT, Sebelum TEXT, "
    "Sesudah TEXT, Hash TEXT NOT NULL)",
    "CREATE INDEX TBL_JURNAL_WAKTU ON TBL_JURNAL (Waktu)",
    // The program only ever appends; these stop a mistake, not someone with the file (the
    // chain is what catches that).
    "CREATE TRIGGER TBL_JURNAL_TETAP BEFORE UPDATE ON TBL_JURNAL BEGIN "
    "SELECT RAISE(ABORT, 'entri jurnal tidak boleh diubah'); END",
    "CREATE TRIGGER TBL_JURNAL_ADA BEFORE DELETE ON TBL_JURNAL BEGIN "
    "SELECT RAISE(ABORT, 'entri jurnal tidak boleh dihapus'); END",
};

// Used only to tell a file without the journal from other failures.
constexpr Sql Exists{
    "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'TBL_JURNAL'"};
// The highest-numbered entry is the head the next entry chains to.
constexpr Sql Head{"SELECT Urutan, Hash FROM TBL_JURNAL ORDER BY Urutan DESC LIMIT 1"};
// Urutan is bound as head plus one rather than left to AUTOINCREMENT, so the number inside the
// hash is the number stored.
constexpr Sql Append{"INSERT INTO TBL_JURNAL (Urutan, Waktu, Stasiun, Satpam, Aksi, Tabel, "
                     "Kunci, Sebelum, Sesudah, Hash) VALUES (?,?,?,?,?,?,?,?,?,?)"};
constexpr Sql AllEntries{"SELECT Urutan, Waktu, Stasiun, Satpam, Aksi, Tabel, Kunci, Sebelum, "
                         "Sesudah, Hash FROM TBL_JURNAL ORDER BY Urutan"};
// An empty bound or filter (bound as NULL) matches everything; each value is bound twice.
constexpr Sql SomeEntries{
    "SELECT Urutan, Waktu, Stasiun, Satpam, Aksi, Tabel, Kunci, Sebelum, Sesudah, Hash "
    "FROM TBL_JURNAL WHERE (ifnull(?, '') = '' OR Tabel = ?) "
    "AND (ifnull(?, '') = '' OR Waktu >= ?) AND (ifnull(?, '') = '' OR Waktu < ?) "
    "AND (ifnull(?, '') = '' OR Satpam = ?) ORDER BY Urutan"};
// A seq above the last entry's number shows that entries were removed from the end.
constexpr Sql HighestGiven{"SELECT seq FROM sqlite_sequence WHERE name = 'TBL_JURNAL'"};
// A deferred BEGIN used only for reading; verify always ends it with a rollback.
constexpr Sql ReadSnapshot{"BEGIN"};
constexpr Sql Begin = Journal::BeginWrite;
constexpr Sql Commit = Journal::CommitWrite;
constexpr Sql Rollback = Journal::RollbackWrite;

// Per table, a read of one row by its key and a read of all rows; the key column comes first,
// which tableStates relies on.
struct TableReads {
    const char* table;
    Sql one;
    Sql all;
};

// Table names and key columns cannot be bound, so each table has fixed statement text.
constexpr TableReads Reads[] = {
    {"TBL_SATPAM", "Select * From TBL_SATPAM where KodeSatpam = ?", "Select * From TBL_SATPAM"},
    {"TBL_PETUGAS", "Select * From TBL_PETUGAS where KodePos = ?", "Select * From TBL_PETUGAS"},
    {"TBL_POS2", "Select * From TBL_POS2 where KodePos = ?", "Select * From TBL_POS2"},
    {"TBL_POS3", "Select * From TBL_POS3 where KodePos = ?", "Select * From TBL_POS3"},
    {"TBL_PESAN", "Select * From TBL_PESAN where KodePesan = ?", "Select * From TBL_PESAN"},
};

// Returns null for an unlisted name; matching is case-sensitive.
const TableReads* readsOf(const QString& table) {
    for (const TableReads& reads : Reads) {
        if (table == QLatin1String(reads.table))
            return &reads;
    }
    return nullptr;
}

const QString PasswordColumn = QStringLiteral("PasswordSatpam");
// Marks a password value in a row's JSON as a digest rather than the stored value.
const QString DigestPrefix = QStringLiteral("blake2b:");

// The same text as database and driver message, so a caller showing either sees it.
QSqlError ownError(const QString& text) {
    return QSqlError(text, text, QSqlError::StatementError);
}

QString hex(const unsigned char* bytes, size_t size) {
    return QString::fromLatin1(
        QByteArray(reinterpret_cast<const char*>(bytes), qsizetype(size)).toHex());
}

// Unkeyed BLAKE2b over the label including its terminating zero, then the bytes; the zero keeps
// label and data from running together. crypto_generichash_BYTES is 32, so the result is 64 hex
// characters, the length of zeroHash.
QString digest(const QByteArray& bytes, const char* personal) {
    unsigned char out[crypto_generichash_BYTES];
    crypto_generichash_state state;
    // A fixed first part keeps a digest of a password hash apart from an entry hash.
    crypto_generichash_init(&state, nullptr, 0, sizeof out);
    crypto_generichash_update(&state, reinterpret_cast<const unsigned char*>(personal),
                              std::strlen(personal) + 1);
    crypto_generichash_update(&state, reinterpret_cast<const unsigned char*>(bytes.constData()),
                              size_t(bytes.size()));
    crypto_generichash_final(&state, out, sizeof out);
    return hex(out, sizeof out);
}

// The row the query stands on, as the journal holds it.
QString stateOf(const QString& table, const QSqlQuery& row) {
    // Each column becomes a string or JSON null keyed by field name. QJsonObject keeps keys
    // sorted, so the text depends on values, not column order, and equal rows give equal text for
    // verify to compare. The guard password is replaced by its digest, so the journal never holds
    // the stored password value itself.
    QJsonObject object;
    const QSqlRecord record = row.record();
    for (int i = 0; i < record.count(); ++i) {
        const QString name = record.fieldName(i);
        const QVariant value = row.value(i);
        if (value.isNull())
            object.insert(name, QJsonValue::Null);
        else if (table == QLatin1String("TBL_SATPAM") && name == PasswordColumn)
            object.insert(name, DigestPrefix +
                                    digest(value.toString().toUtf8(), "jagawisma password digest"));
        else
            object.insert(name, value.toString());
    }
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

// Runs a statement with nothing bound and keeps only its error.
QSqlError run(const QSqlDatabase& db, Sql statement) {
    return Store::execute(db, statement, {}).error;
}

// UTC with milliseconds in one fixed format, so stored times sort as text, which the Waktu range
// filters rely on.
QString nowUtc() {
    return QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs);
}

// Read once per process and reused for every entry.
const QString& hostName() {
    static const QString host = QSysInfo::machineHostName();
    return host;
}

// Positions follow AllEntries and SomeEntries, which select the same columns in the same order;
// NULL reads back as an empty string.
Journal::Entry entryFrom(const QSqlQuery& rs) {
    Journal::Entry e;
    e.seq = rs.value(0).toLongLong();
    e.time = rs.value(1).toString();
    e.host = rs.value(2).toString();
    e.guard = rs.value(3).toString();
    e.action = rs.value(4).toString();
    e.table = rs.value(5).toString();
    e.key = rs.value(6).toString();
    e.before = rs.value(7).toString();
    e.after = rs.value(8).toString();
    e.hash = rs.value(9).toString();
    return e;
}

// No row gives an empty digest, and so does a row without the password column.
QString passwordDigestOf(const QString& state) {
    if (state.isEmpty())
        return {};
    return QJsonDocument::fromJson(state.toUtf8()).object().value(PasswordColumn).toString();
}

} // namespace

namespace Journal {

// The previous hash of entry 1 and the head hash of an empty journal; 64 characters, like a
// digest.
QString zeroHash() {
    return QString(64, QLatin1Char('0'));
}

QString entryHash(const Entry& e, const QString& previousHash) {
    // Every field length-prefixed, so no two different entries serialize alike.
    QByteArray canonical = "jagawisma-jurnal-1";
    auto field = [&canonical](const QString& value) {
        const QByteArray bytes = value.toUtf8();
        canonical += QByteArray::number(bytes.size());
        canonical += ':';
        canonical += bytes;
    };
    field(QString::number(e.seq));
    field(e.time);
    field(e.host);
    field(e.guard);
    field(e.action);
    field(e.table);
    field(e.key);
    field(e.before);
    field(e.after);
    field(previousHash);
    // Example: seq 7 is written as "1:7" and an empty key as "0:", so an empty field still takes
    // its place. The previous hash comes last, tying each entry to all before it; the entry's own
    // hash is left out.
    return digest(canonical, "jagawisma journal entry");
}

// The number, a space, and the hash cut to its first 20 characters; verify matches such a
// shortened hash as a prefix.
QString formatHead(qint64 seq, const QString& hash) {
    return QStringLiteral("%1 %2").arg(seq).arg(hash.left(20));
}

// Stops at the first error; statements already run are not undone here.
QSqlError create(QSqlDatabase& db) {
    for (const Sql& statement : CreateStatements) {
        if (QSqlError error = run(db, statement); error.isValid())
            return error;
    }
    return {};
}

// False both when the table is missing and on failure; error tells the two apart.
bool exists(const QSqlDatabase& db, QSqlError& error) {
    QSqlQuery rs(db);
    error = Store::open(rs, Exists, {});
    if (error.isValid())
        return false;
    const bool found = rs.next() && rs.value(0).toInt() > 0;
    error = rs.lastError();
    return found;
}

QSqlError missingError() {
    return ownError(QStringLiteral("berkas data belum memiliki jurnal; jalankan dahulu "
                                   "'jagawisma-admin upgrade'"));
}

// state stays empty when no row has the key, which Change reads as no row before or after.
QSqlError rowState(const QSqlDatabase& db, const QString& table, const QString& key,
                   QString& state) {
    state.clear();
    const TableReads* reads = readsOf(table);
    if (!reads)
        return ownError(QStringLiteral("tabel %1 tidak dikenal").arg(table));
    QSqlQuery rs(db);
    if (QSqlError error = Store::open(rs, reads->one, {key}); error.isValid())
        return error;
    if (rs.next())
        state = stateOf(table, rs);
    return rs.lastError();
}

// Keys are taken from each row's first column.
QSqlError tableStates(const QSqlDatabase& db, const QString& table,
                      QList<std::pair<QString, QString>>& rows) {
    rows.clear();
    const TableReads* reads = readsOf(table);
    if (!reads)
        return ownError(QStringLiteral("tabel %1 tidak dikenal").arg(table));
    QSqlQuery rs(db);
    if (QSqlError error = Store::open(rs, reads->all, {}); error.isValid())
        return error;
    while (rs.next())
        rows.append({rs.value(0).toString(), stateOf(table, rs)});
    return rs.lastError();
}

// --- appending ---------------------------------------------------------------------------

QSqlError Appender::readHead() {
    // An empty journal gives head 0 with zeroHash(), so the first entry gets number 1.
    QSqlQuery rs(db_);
    if (QSqlError error = Store::open(rs, Head, {}); error.isValid())
        return error;
    if (rs.next()) {
        seq_ = rs.value(0).toLongLong();
        hash_ = rs.value(1).toString();
    } else {
        seq_ = 0;
        hash_ = zeroHash();
    }
    return rs.lastError();
}

// Sets number, time, host and hash itself, overwriting whatever the caller put there, and advances
// the head only after the insert succeeds, so a failed insert keeps the next number.
QSqlError Appender::append(Entry e) {
    // Only correct after readHead inside the same write transaction; otherwise another writer's
    // entry could take this number.
    e.seq = seq_ + 1;
    e.time = nowUtc();
    e.host = hostName();
    e.hash = entryHash(e, hash_);
    const Store::Outcome outcome =
        Store::execute(db_, Append,
                       {QString::number(e.seq), e.time, e.host, e.guard, e.action, e.table, e.key,
                        e.before, e.after, e.hash});
    if (!outcome.ok())
        return outcome.error;
    seq_ = e.seq;
    hash_ = e.hash;
    return {};
}

// Reads the head inside the caller's transaction. Asking first whether the journal is there
// would cost every save a statement more; the question is asked only when the head cannot be
// read, to tell a file without the journal from any other failure.
static QSqlError headOrMissing(Appender& appender) {
    QSqlError error = appender.readHead();
    if (!error.isValid())
        return {};
    QSqlError asked;
    // Only a clean "not there" answer becomes the missing-journal error; if that question fails
    // too, the head's own error is returned.
    if (!exists(appender.database(), asked) && !asked.isValid())
        return missingError();
    return error;
}

// appender_ uses the same connection, so its entry lands in this change's transaction.
Change::Change(const QSqlDatabase& db, const QString& table, const QString& key,
               const QString& guard)
    : db_(db), table_(table), key_(key), guard_(guard), appender_(db) {}

// An uncommitted change rolls back when it leaves scope; after a commit, open_ is false and
// nothing happens.
Change::~Change() {
    rollback();
}

QSqlError Change::begin() {
    // The write lock first: the row before and the head are then those this change follows,
    // whatever another program saves meanwhile.
    if (QSqlError error = run(db_, Begin); error.isValid())
        return error;
    // Set before the reads, so a failure below rolls back the transaction just begun.
    open_ = true;
    QSqlError error = rowState(db_, table_, key_, before_);
    if (!error.isValid())
        error = headOrMissing(appender_);
    if (error.isValid())
        rollback();
    return error;
}

// Call after a successful begin and the caller's writes on the same connection. The row now,
// against the row begin saw, chooses the action.
QSqlError Change::commit() {
    if (!open_)
        return ownError(QStringLiteral("transaksi tidak terbuka"));
    Entry e;
    QSqlError error = rowState(db_, table_, key_, e.after);
    if (!error.isValid()) {
        e.before = before_;
        e.guard = guard_;
        e.table = table_;
        e.key = key_;
        // Example: no row before gives insert, no row after gives delete, rows on both sides give
        // update; no row on either side is also recorded as insert.
        e.action = e.before.isEmpty()  ? Action::Insert
                   : e.after.isEmpty() ? Action::Delete
                                       : Action::Update;
        error = appender_.append(e);
    }
    if (!error.isValid())
        error = run(db_, Commit);
    // A failure in the read, the append or the commit rolls back the caller's writes together with
    // the entry.
    if (error.isValid()) {
        rollback();
        return error;
    }
    open_ = false;
    return {};
}

// open_ is cleared first, so a second call or the destructor does nothing; the rollback's error is
// dropped.
void Change::rollback() {
    if (!open_)
        return;
    open_ = false;
    run(db_, Rollback);
}

// Appends an entry tied to no row in its own write transaction; with an empty table, verify's
// replay skips it.
QSqlError record(const QSqlDatabase& db, const QString& action, const QString& guard,
                 const QString& key) {
    if (QSqlError error = run(db, Begin); error.isValid())
        return error;
    Appender appender(db);
    QSqlError error = headOrMissing(appender);
    if (!error.isValid()) {
        Entry e;
        e.guard = guard;
        e.action = action;
        e.key = key;
        error = appender.append(e);
    }
    if (!error.isValid())
        error = run(db, Commit);
    if (error.isValid())
        run(db, Rollback);
    return error;
}

// --- verifying ---------------------------------------------------------------------------

VerifyResult verify(const QSqlDatabase& db, const std::optional<HeadClaim>& claim) {
    // An empty journal reports head 0 with zeroHash().
    VerifyResult result;
    result.headHash = zeroHash();
    result.claimChecked = claim.has_value();
    // One read transaction: the entries and the tables as of the same moment.
    if (QSqlError error = run(db, ReadSnapshot); error.isValid()) {
        result.error = error;
        return result;
    }
    // Ends the read transaction with a rollback on every return below; the transaction wrote
    // nothing.
    struct Finish {
        const QSqlDatabase& db;
        ~Finish() { run(db, Rollback); }
    } finish{db};

    QSqlError error;
    if (!exists(db, error)) {
        result.error = error.isValid() ? error : missingError();
        return result;
    }
    // Only the first break is kept; reading goes on so the count, head and replay cover the whole
    // journal.
    auto breakAt = [&result](qint64 seq, const QString& reason) {
        if (result.firstBroken == 0) {
            result.firstBroken = seq;
            result.brokenReason = reason;
        }
    };

    // table -> key -> the row as the journal says it is now
    std::map<QString, std::map<QString, QString>> replayed;
    {
        QSqlQuery rs(db);
        if (QSqlError error = Store::open(rs, AllEntries, {}); error.isValid()) {
            result.error = error;
            return result;
        }
        QString previous = zeroHash();
        qint64 expected = 1;
        while (rs.next()) {
            const Entry e = entryFrom(rs);
            ++result.entries;
            // Example: entries 1, 2, 4 break at 3 with entry 3 missing; 1, 2, 2 break at 3 with
            // entry 2 out of order. A numbering break skips that entry's hash test, and expected
            // restarts from e.seq + 1.
            if (e.seq != expected)
                breakAt(expected, e.seq > expected
                                      ? QStringLiteral("entry %1 is missing").arg(expected)
                                      : QStringLiteral("entry %1 is out of order").arg(e.seq));
            else if (entryHash(e, previous) != e.hash)
                breakAt(e.seq, QStringLiteral("entry %1 does not match its hash").arg(e.seq));
            // Holds only if no break came before or at that entry and the lowercased claim is a
            // prefix of the stored hash, so formatHead's shortened form matches; an empty claim
            // never does.
            if (claim && claim->seq == e.seq)
                result.claimFound = result.firstBroken == 0 && !claim->hash.isEmpty() &&
                                    e.hash.startsWith(claim->hash.toLower());
            previous = e.hash;
            expected = e.seq + 1;
            result.headSeq = e.seq;
            result.headHash = e.hash;
            // The last after-state per key wins, and an empty after removes the key as deleted.
            if (!e.table.isEmpty()) {
                auto& rows = replayed[e.table];
                if (e.after.isEmpty())
                    rows.erase(e.key);
                else
                    rows[e.key] = e.after;
            }
        }
        if (rs.lastError().isValid()) {
            result.error = rs.lastError();
            return result;
        }
    }
    {
        QSqlQuery rs(db);
        // Example: last entry 40 with seq 43 breaks at 41, entries 41 to 43 missing at the end.
        if (!Store::open(rs, HighestGiven, {}).isValid() && rs.next() &&
            rs.value(0).toLongLong() > result.headSeq)
            breakAt(result.headSeq + 1, QStringLiteral("entries %1 to %2 are missing at the end")
                                            .arg(result.headSeq + 1)
                                            .arg(rs.value(0).toLongLong()));
    }

    for (const TableReads& reads : Reads) {
        const QString table = QString::fromUtf8(reads.table);
        QList<std::pair<QString, QString>> rows;
        if (QSqlError error = tableStates(db, table, rows); error.isValid()) {
            result.error = error;
            return result;
        }
        // Moved out so matching consumes it; keys left after the live rows are rows the journal
        // has and the table lacks.
        std::map<QString, QString> expected = std::move(replayed[table]);
        for (const auto& [key, state] : rows) {
            auto found = expected.find(key);
            if (found == expected.end()) {
                result.differences << QStringLiteral("%1 row '%2' is not in the journal: %3")
                                          .arg(table, key, state);
                continue;
            }
            // Both sides come from stateOf, so equal rows give identical text.
            if (found->second != state)
                result.differences << QStringLiteral("%1 row '%2' differs: table %3, journal %4")
                                          .arg(table, key, state, found->second);
            expected.erase(found);
        }
        for (const auto& [key, state] : expected)
            result.differences << QStringLiteral("%1 row '%2' is missing from the table: "
                                                 "journal %3")
                                      .arg(table, key, state);
    }
    return result;
}

// --- reading -----------------------------------------------------------------------------

QSqlError entries(const QSqlDatabase& db, const QString& table, const QDateTime& fromUtc,
                  const QDateTime& toUtc, const QString& guard, QList<Entry>& found) {
    // An invalid time becomes empty text, which the query reads as no bound. Bounds become UTC
    // text in the stored format, so comparing Waktu as text orders correctly; from is inclusive,
    // to exclusive.
    found.clear();
    auto stamp = [](const QDateTime& t) {
        return t.isValid() ? t.toUTC().toString(Qt::ISODateWithMs) : QString();
    };
    const QString from = stamp(fromUtc), to = stamp(toUtc);
    QSqlQuery rs(db);
    if (QSqlError error =
            Store::open(rs, SomeEntries, {table, table, from, from, to, to, guard, guard});
        error.isValid())
        return error;
    while (rs.next())
        found.append(entryFrom(rs));
    return rs.lastError();
}

QSqlError entriesOfDay(const QSqlDatabase& db, const QString& table, QDate localDate,
                       QList<Entry>& found) {
    // Local midnight to the next local midnight, with no guard filter; entries converts both to
    // UTC.
    const QDateTime from(localDate, QTime(0, 0));
    const QDateTime to(localDate.addDays(1), QTime(0, 0));
    return entries(db, table, from, to, QString(), found);
}

// Compares only the password digests, so a change to another column is not a password change,
// while adding or deleting a guard with a password is one.
bool passwordChanged(const Entry& entry) {
    if (entry.table != QLatin1String("TBL_SATPAM"))
        return false;
    return passwordDigestOf(entry.before) != passwordDigestOf(entry.after);
}

} // namespace Journal
