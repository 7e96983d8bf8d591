#include "store.h"

namespace {

QSqlError prepareAndRun(QSqlQuery& query, Sql statement, const QStringList& values) {
    if (!query.prepare(QString::fromUtf8(statement.text())))
        return query.lastError();
    for (const QString& value : values)
        query.addBindValue(value);
    if (!query.exec())
        return query.lastError();
    return {};
}

} // namespace

namespace Store {

Outcome execute(const QSqlDatabase& db, Sql statement, const QStringList& values) {
    QSqlQuery query(db);
    Outcome outcome;
    outcome.error = prepareAndRun(query, statement, values);
    if (outcome.ok())
        outcome.rowsAffected = query.numRowsAffected();
    return outcome;
}

QSqlError open(QSqlQuery& rs, Sql statement, const QStringList& values) {
    rs.setForwardOnly(true);
    return prepareAndRun(rs, statement, values);
}

bool isDuplicateKey(const QSqlError& error) {
    // SQLite's constraint error is 19; its text names the unique or primary key.
    return error.nativeErrorCode() == QLatin1String("19") &&
           (error.databaseText().contains(QLatin1String("UNIQUE")) ||
            error.databaseText().contains(QLatin1String("PRIMARY KEY")));
}

} // namespace Store
