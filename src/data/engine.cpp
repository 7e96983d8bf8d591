/*
 * Reaches the raw SQLite handle under a Qt connection and runs row-less statements on it with
 * sqlite3_exec. Failures are reported as QSqlError in the same shape Qt's driver uses. run falls
 * back to a QSqlQuery when handle yields nothing.
 */
#include "engine.h"

#include <QCoreApplication>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QVariant>

#include <sqlite3.h>

namespace Engine {

sqlite3* handle(const QSqlDatabase& db) {
    const QSqlDriver* driver = db.driver();
    if (!driver || !driver->isOpen())
        return nullptr;
    const QVariant handle = driver->handle();
    // The type-name check keeps another driver's handle from being read as a sqlite3 pointer; the
    // QVariant holds the pointer itself.
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(handle.constData());
}

QSqlError lastError(sqlite3* handle, const QString& driverText) {
    return QSqlError(driverText, QString::fromUtf8(sqlite3_errmsg(handle)),
                     QSqlError::StatementError, QString::number(sqlite3_extended_errcode(handle)));
}

QSqlError notOpen() {
    return QSqlError(QStringLiteral("database tidak terbuka"),
                     QStringLiteral("database tidak terbuka"), QSqlError::ConnectionError);
}

QSqlError run(const QSqlDatabase& db, Sql statement) {
    sqlite3* engine = handle(db);
    if (!engine) {
        // Not an open SQLite connection: Qt says what is wrong.
        QSqlQuery query(db);
        return query.exec(QString::fromUtf8(statement.text())) ? QSqlError() : query.lastError();
    }
    if (sqlite3_exec(engine, statement.text(), nullptr, nullptr, nullptr) == SQLITE_OK)
        return {};
    return lastError(engine,
                     QCoreApplication::translate("QSQLiteResult", "Unable to execute statement"));
}

} // namespace Engine
