#pragma once

#include "admincommand.h"

#include <QString>
#include <QStringList>

#include <cstdio>

// jagawisma-admin: makes the database file and the guards who may sign in. The program
// has no built-in account; this tool is how the first guard comes to exist. The commands and
// their parser: admincommand.h.
namespace Admin {

// Creates the database file with the five tables, readable by its owner only. Refuses a
// path where a file exists already. Returns the error text, empty on success.
QString initDatabase(const QString& path);

// Adds a guard whose password is stored as a hash. Returns the error text, empty on success.
QString addGuard(const QString& path, const QString& code, const QString& name,
                 const QString& level, const QString& password);

// Reads the password: twice without echo from a terminal, once from a pipe.
PasswordReader terminalReader(std::FILE* in, std::FILE* prompt);

// The whole command line (without the program name). Writes to out and err; returns the
// exit status. defaultPath is DBJgws.mdb beside the program.
int run(const QStringList& args, const QString& defaultPath, const PasswordReader& readPassword,
        std::FILE* out, std::FILE* err);

} // namespace Admin
