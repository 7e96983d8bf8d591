#pragma once

#include "data/csvexport.h"
#include "data/dailyreport.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>

#include <cstdio>

// The admin tool's report and export commands, for a nightly job without a screen. Each
// takes its checked values, writes to out and err, and returns the exit status (0 success,
// 1 failure). The path is the database file as the system spells it (bytes).
namespace ReportCommands {

// Draws the day's logbook of a post or of the notice register into a PDF file. Needs a
// QGuiApplication (fonts).
int report(const QByteArray& path, DailyReport::Book book, QDate date, const QString& outPath,
           std::FILE* out, std::FILE* err);

// Writes a table, or with a valid date one day's entries of a post or of the notices, as CSV.
// The request has passed CsvExport::refusal.
int exportCsv(const QByteArray& path, const CsvExport::Request& request, std::FILE* out,
              std::FILE* err);

// "YYYY-MM-DD" as a date; invalid for anything else.
QDate parseDate(const QString& text);

// Whether the command line (without the program name) draws and so needs a QGuiApplication.
bool needsGui(const QList<QByteArray>& args);

} // namespace ReportCommands
