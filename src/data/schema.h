#pragma once

#include "sql.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QStringList>

#include <functional>
#include <span>

namespace Schema {

// Column names of a table, in the table's order.
QStringList columns(const QString& table);

// When the table lacks a column the program needs: an error naming the table and the
// column. Invalid when every column is there (or the table is not there at all).
QSqlError missingColumn(const QSqlDatabase& db, const QString& table);

// A failed statement on the table, told better when the cause is a missing column.
QSqlError explain(const QSqlDatabase& db, const QString& table, const QSqlError& error);

// Creates the five tables on an open, empty database, all or none, with the table of their
// row counts (TBL_JUMLAH) that the engine keeps up to date.
QSqlError create(QSqlDatabase& db);

// Runs the statements, then more (if given), as one transaction: all of it or none of it.
QSqlError createAll(QSqlDatabase& db, std::span<const Sql> statements,
                    const std::function<QSqlError()>& more = {});

} // namespace Schema
