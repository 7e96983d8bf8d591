#pragma once

#include <QDateTime>
#include <QString>

#include <cstdio>

// The admin tool's commands for copies of the database: backup, check and restore. Each takes
// the values already read from the command line, writes to out and err, and returns the exit
// status: 0 when done and all is well, 1 on any failure or finding.
namespace BackupCommands {

int backup(const QString& database, const QString& destination, std::FILE* out, std::FILE* err);
int check(const QString& database, std::FILE* out, std::FILE* err);
// Without yes, asks for the typed word PULIHKAN when in is a terminal and refuses otherwise.
int restore(const QString& source, const QString& database, bool yes, std::FILE* in, std::FILE* out,
            std::FILE* err, const QDateTime& now = QDateTime::currentDateTime());

} // namespace BackupCommands
