#pragma once

#include "sql.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <QStringList>

#include <optional>

// The journal (TBL_JURNAL): one entry for every change to the five tables, every sign-in and
// every logout, written in the same transaction as the change. Each entry carries a BLAKE2b
// hash over its own fields and the previous entry's hash, so an entry changed, removed or
// put in afterwards breaks the chain, and replaying the entries must give the tables as they
// are. A guard's stored password hash never enters the journal: only a digest of it.
namespace Journal {

// A write transaction that takes the write lock at once, so that the head read inside it is
// the one the new entries follow, whatever other programs save meanwhile.
inline constexpr Sql BeginWrite{"BEGIN IMMEDIATE"};
inline constexpr Sql CommitWrite{"COMMIT"};
inline constexpr Sql RollbackWrite{"ROLLBACK"};

// What an entry says was done.
namespace Action {
inline const QString Insert = QStringLiteral("tambah");
inline const QString Update = QStringLiteral("ubah");
inline const QString Delete = QStringLiteral("hapus");
inline const QString Start = QStringLiteral("awal");   // a row already there at upgrade
inline const QString Import = QStringLiteral("impor"); // a row brought across from a Jet file
inline const QString SignIn = QStringLiteral("masuk");
inline const QString SignInFailed = QStringLiteral("masuk-gagal");
inline const QString Logout = QStringLiteral("keluar");
} // namespace Action

struct Entry {
    qint64 seq = 0;
    QString time; // UTC, "yyyy-MM-ddTHH:mm:ss.zzzZ"
    QString host;
    QString guard;
    QString action;
    QString table; // empty for sign-in and logout
    QString key;
    QString before; // the row as a JSON object, or empty where there was none
    QString after;
    QString hash; // 64 hex digits
};

// The hash an entry must carry, given the hash of the entry before it (64 zeros for the first).
QString entryHash(const Entry& entry, const QString& previousHash);
// "<seq> <first 20 hex digits>", short enough to write down on paper.
QString formatHead(qint64 seq, const QString& hash);
// The hash before the first entry.
QString zeroHash();

// Creates the journal's table on db, inside the caller's transaction.
QSqlError create(QSqlDatabase& db);
// Whether db holds the journal; an invalid error means the question was answered.
bool exists(const QSqlDatabase& db, QSqlError& error);
// The error every change to a file without the journal is refused with; it names the command
// that adds the journal.
QSqlError missingError();
// The row of a table as a journal holds it: a JSON object of its columns, the password
// column replaced by a digest of the stored hash. Empty when the key holds no row.
QSqlError rowState(const QSqlDatabase& db, const QString& table, const QString& key,
                   QString& state);

// Inside an open write transaction: appends entries after the current head. Used by a caller
// that writes many entries in one transaction (the admin tool's upgrade).
class Appender {
public:
    explicit Appender(const QSqlDatabase& db) : db_(db) {}
    QSqlError readHead();
    QSqlError append(Entry entry); // seq, time, host and hash are filled in here
    const QSqlDatabase& database() const { return db_; }
    qint64 headSeq() const { return seq_; }
    const QString& headHash() const { return hash_; }

private:
    QSqlDatabase db_;
    qint64 seq_ = 0;
    QString hash_;
};

// One change to one row of the five tables, with its journal entry, as one transaction on the
// operation's connection: begin() takes the write lock and reads the row as it was; the caller
// runs its statement; commit() reads the row as it became, appends the entry and commits. Any
// failure rolls back, so neither the change nor its entry is stored. Destroyed without commit,
// it rolls back.
class Change {
public:
    Change(const QSqlDatabase& db, const QString& table, const QString& key, const QString& guard);
    ~Change();
    Change(const Change&) = delete;
    Change& operator=(const Change&) = delete;

    QSqlError begin();
    QSqlError commit();
    void rollback();

private:
    QSqlDatabase db_;
    QString table_, key_, guard_, before_;
    Appender appender_; // the head is read when the write lock is taken
    bool open_ = false;
};

// Appends one entry that changes no row (a sign-in, a logout) in a transaction of its own.
QSqlError record(const QSqlDatabase& db, const QString& action, const QString& guard,
                 const QString& key);

// Every row of one of the five tables, as the journal would hold it, keyed by its key.
QSqlError tableStates(const QSqlDatabase& db, const QString& table,
                      QList<std::pair<QString, QString>>& rows);

// The head written down earlier that verify must find in the chain.
struct HeadClaim {
    qint64 seq = 0;
    QString hash; // 20 hex digits as printed, or all 64
};

struct VerifyResult {
    QSqlError error;         // the journal could not be read at all
    qint64 entries = 0;      // entries in the journal
    qint64 headSeq = 0;      // the last entry
    QString headHash;        // its whole hash
    qint64 firstBroken = 0;  // the first entry where the chain breaks, 0 if none
    QString brokenReason;    // what is wrong there
    QStringList differences; // one line for every row that differs from the replayed journal
    bool claimChecked = false;
    bool claimFound = false; // the claimed head is an unbroken part of the chain
    bool ok() const {
        return !error.isValid() && firstBroken == 0 && differences.isEmpty() &&
               (!claimChecked || claimFound);
    }
    QString head() const { return formatHead(headSeq, headHash); }
};

// Checks the chain from the first entry and replays every entry against the five tables.
VerifyResult verify(const QSqlDatabase& db, const std::optional<HeadClaim>& claim = {});

// Entries in sequence order. table empty: every table; guard empty: every guard (a failed
// sign-in carries the code that was typed as its guard). fromUtc/toUtc bound the time,
// from included, to excluded; invalid means unbounded.
QSqlError entries(const QSqlDatabase& db, const QString& table, const QDateTime& fromUtc,
                  const QDateTime& toUtc, const QString& guard, QList<Entry>& found);
// The entries of one table on one day of the local calendar (for the daily report).
QSqlError entriesOfDay(const QSqlDatabase& db, const QString& table, QDate localDate,
                       QList<Entry>& found);

// Whether an entry of TBL_SATPAM replaced the stored password (before and after digests
// differ, or a guard came or went with one).
bool passwordChanged(const Entry& entry);

} // namespace Journal
