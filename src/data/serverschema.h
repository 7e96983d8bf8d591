#pragma once

#include <QSqlDatabase>
#include <QSqlError>

// The schema on a PostgreSQL server: the five tables with the names, columns and keys of the
// file, two hidden columns each (the order the grid shows rows in, and a row version that
// every update raises), the kept row counts, the journal, and two group roles without login:
// jagawisma_pos for the posts' logins and jagawisma_admin for the admin tool's.
namespace ServerSchema {

inline constexpr const char* PostRole = "jagawisma_pos";
inline constexpr const char* AdminRole = "jagawisma_admin";

// Whether the database already holds the journal (and so the schema); an invalid error
// means the question was answered.
bool exists(const QSqlDatabase& db, QSqlError& error);

// Makes everything in one transaction: all of it or, on any failure, none of it. Run by the
// database's owner or a superuser.
QSqlError create(QSqlDatabase& db);

} // namespace ServerSchema
