#pragma once

#include "sql.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

// Runs fixed statements with bound values. Nothing here shows anything to the user: every
// failure comes back as the engine's error.
namespace Store {

struct Outcome {
    QSqlError error;
    int rowsAffected = 0;
    bool ok() const { return !error.isValid(); }
};

// Runs an insert, update or delete on db with the values bound in order.
Outcome execute(const QSqlDatabase& db, Sql statement, const QStringList& values);

// Runs a select into rs (forward only) with the values bound in order. On success rs is
// positioned before its first row.
QSqlError open(QSqlQuery& rs, Sql statement, const QStringList& values);

// True when the error is the engine refusing a row whose key is already taken.
bool isDuplicateKey(const QSqlError& error);

} // namespace Store
