#pragma once

#include <QSqlDatabase>
#include <QSqlError>
#include <QStringList>

namespace Schema {

// Column names of a table, in the table's order.
QStringList columns(const QString& table);

// Creates the five tables on an open, empty database, all or none, with the table of their
// row counts (TBL_JUMLAH) that the engine keeps up to date.
QSqlError create(QSqlDatabase& db);

} // namespace Schema
