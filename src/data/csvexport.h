#pragma once

#include <QChar>
#include <QDate>
#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <QStringList>

#include <functional>

// A table, or one day's entries of a post or of the notice register, written as a CSV file
// (see csvwriter.h). Rows are read and written one at a time, so a table of millions of rows
// takes no more memory than a few. The guard table is written without its passwords.
namespace CsvExport {

struct Request {
    QString table;
    QDate date; // valid: only the rows recorded that day, with when and by whom
    QChar separator = QLatin1Char(';');
    QString path;
};

enum class Status { Done, Cancelled, Refused, DatabaseFailed, FileFailed };

struct Result {
    Status status = Status::Done;
    QSqlError error; // DatabaseFailed
    QString problem; // Refused, FileFailed: what went wrong
    qint64 rows = 0; // rows written (without the column names)
};

// Told how far the export has come: rows written, rows in all (0 when not known). Returning
// false stops it; nothing is left of the file then.
using Progress = std::function<bool(qint64 done, qint64 total)>;

// The tables that can be exported.
QStringList tables();
// The first row of the file.
QStringList header(const QString& table, bool oneDay);
// Checks the request before anything is read or written; empty when it can go ahead.
QString refusal(const Request& request);

Result run(const QSqlDatabase& db, const Request& request, const Progress& progress = {});

} // namespace CsvExport
