#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// Whether a file is a sound database of this program: SQLite's own integrity check, the five
// tables with their columns in order and their keys, and the row-count table with its
// triggers agreeing with the tables. Reads only; never changes the file.
namespace IntegrityCheck {

struct Report {
    // Each a line that makes the file unfit to use or to restore (Indonesian).
    QStringList faults;
    // What is wrong with the data but not the file: guards who cannot sign in (Indonesian).
    QStringList warnings;
    // Rows of each of the five tables, counted, in table order; empty when unreadable.
    QList<QPair<QString, qint64>> rows;

    // The engine found the file whole; the tables may still differ from the program's.
    bool intact = false;

    bool sound() const { return faults.isEmpty(); }
    bool allWell() const { return faults.isEmpty() && warnings.isEmpty(); }
};

// The five tables the program keeps, in the order they are reported.
const QStringList& tables();

Report check(const QString& path);

// Whether the file is there and starts as an SQLite database does; if not, why (Indonesian).
bool looksLikeDatabase(const QString& path, QString& why);

} // namespace IntegrityCheck
