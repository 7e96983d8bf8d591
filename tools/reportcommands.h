#pragma once

#include <QChar>
#include <QDate>
#include <QString>
#include <QStringList>

#include <cstdio>

// The admin tool's report and export commands, for a nightly job without a screen. Each
// takes its parsed values, writes to out and err, and returns the exit status (0 success,
// 1 failure, 2 bad usage).
namespace ReportCommands {

// Draws the day's logbook of a post ("1", "2", "3") or of the notice register ("pesan") into
// a PDF file. Needs a QGuiApplication (fonts).
int report(const QString& path, const QString& book, QDate date, const QString& outPath,
           std::FILE* out, std::FILE* err);

// Writes a table, or with a valid date one day's entries of a post or of the notices, as CSV.
int exportCsv(const QString& path, const QString& table, QDate date, QChar separator,
              const QString& outPath, std::FILE* out, std::FILE* err);

// "YYYY-MM-DD" as a date; invalid for anything else.
QDate parseDate(const QString& text);

// Whether command is one of the above.
bool handles(const QString& command);
// Whether the command draws and so needs a QGuiApplication.
bool needsGui(const QStringList& args);
// Parses the options of one of the above (args starts with the command) and runs it.
int run(const QStringList& args, const QString& defaultPath, std::FILE* out, std::FILE* err);

// Usage lines for the admin tool's help.
extern const char* const Usage;

} // namespace ReportCommands
