#pragma once

#include <QSqlDatabase>
#include <QSqlError>
#include <QStringList>

namespace Schema {

// Column names of a table, in the table's order.
QStringList columns(const QString& table);

// Creates the five tables on an open, empty database, all or none.
QSqlError create(QSqlDatabase& db);

} // namespace Schema
