#pragma once

#include "integritycheck.h"

#include <QDate>
#include <QDateTime>
#include <QString>

// Copies of the database file: taken while the program is in use, checked before they count,
// and never left half-written. Every file made here is readable by its owner only: it holds
// the password hashes. Nothing here shows anything; every failure comes back as a text.
namespace Backup {

struct Result {
    QString error;                 // what went wrong (Indonesian); empty on success
    QString path;                  // the file written
    IntegrityCheck::Report report; // of the file written
    QString journalHead;           // the journal's head in the copy; empty without a journal
    bool ok() const { return error.isEmpty(); }
};

// What a copy must pass to be kept.
enum class Require {
    Sound,  // the whole check: engine, tables, keys, counts
    Intact, // the engine's check only: a faithful copy of tables that may not be the program's
    Nothing // the file as it is, damage and all
};

// A consistent copy of the database at source, written to destination (or, when that is a
// folder, to DBJgws-YYYYMMDD-HHMMSS.mdb inside it). Built under a temporary name, checked,
// and only then given its name; an existing file is never replaced. On any failure nothing
// is left at the destination and source is untouched.
Result copy(const QString& source, const QString& destination, Require require = Require::Sound);

struct RestoreResult {
    QString error;                 // empty on success
    QString kept;                  // where the file as it was before is kept; empty if none
    IntegrityCheck::Report source; // the check of the source
    IntegrityCheck::Report report; // the check of the restored file
    bool ok() const { return error.isEmpty(); }
};

// Whether source may be restored: it passes the check (see RestoreResult::source).
IntegrityCheck::Report checkSource(const QString& source);

// Puts the data of source into the database at target, in place, so a program that has the
// file open sees the restored data at its next operation. Refuses a source that fails the
// check. A target that exists is first kept as cadangan/DBJgws-sebelum-pulih-<now>.mdb
// beside it. On failure the target is as it was.
RestoreResult restore(const QString& source, const QString& target, const QDateTime& now);

// The folder of copies beside the database: cadangan/.
QString folderBeside(const QString& database);

// The copy of the day: cadangan/DBJgws-YYYY-MM-DD.mdb beside the database, made when that
// file is not there yet; then only the newest `keep` of these daily files are kept. made
// tells whether a copy was written.
Result daily(const QString& database, const QDate& today, int keep, bool* made = nullptr);

} // namespace Backup
