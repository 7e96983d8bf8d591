#pragma once

#include "sql.h"

#include <QSqlDatabase>
#include <QSqlError>

struct sqlite3;

// Straight to SQLite under a Qt connection, for the statements that run on every operation:
// Qt's query object adds work of its own to each (a result object, a UTF-16 copy of the
// text). The Debian Qt plugin uses the system's libsqlite3, which this program links too,
// so both work on one engine.
namespace Engine {

// The engine's handle of an open connection; null if it is closed, or if the driver is not
// the SQLite one.
sqlite3* handle(const QSqlDatabase& db);

// The engine's last error on the handle, as Qt's driver reports it: the extended error
// number and the engine's text, under driverText.
QSqlError lastError(sqlite3* handle, const QString& driverText);

// The error of a statement on a connection that never opened.
QSqlError notOpen();

// Runs a statement that returns no rows.
QSqlError run(const QSqlDatabase& db, Sql statement);

} // namespace Engine
