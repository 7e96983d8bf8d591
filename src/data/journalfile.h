#pragma once

#include "journal.h"

#include <QString>

// The journal of a database file other than the program's own (a backup, a file being
// checked), read on a connection of its own that is gone again when the call returns.
namespace JournalFile {

struct Reading {
    QSqlError error;     // the file or its journal could not be read
    bool exists = false; // the file holds the journal
    Journal::VerifyResult verified;
};

// Verifies the file's journal when it has one.
Reading verify(const QString& path);

// "<seq> <first 20 hex digits>" of the file's last entry; empty without a journal or entries.
QString head(const QString& path);

} // namespace JournalFile
