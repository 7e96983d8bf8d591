#include "store.h"

namespace {

QSqlError prepareAndRun(QSqlQuery& query, Sql statement, const QStringList& values) {
    if (!query.prepare(QString::fromUtf8(statement.text()))) {
        // A query on a connection that never opened fails without an error of its own.
        if (!query.lastError().isValid())
            return QSqlError(QStringLiteral("database tidak terbuka"),
                             QStringLiteral("database tidak terbuka"), QSqlError::ConnectionError);
        return query.lastError();
    }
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
    // SQLite's extended codes for a refused primary key (1555) or unique column (2067).
    const QString code = error.nativeErrorCode();
    return code == QLatin1String("1555") || code == QLatin1String("2067");
}

} // namespace Store
