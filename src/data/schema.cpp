#include "schema.h"

#include "journal.h"
#include "sql.h"
#include "tables.h"

#include <QSqlQuery>

namespace {

// The number of rows of each table, kept by the engine itself in the same transaction as
// every insert and delete, whoever runs them: counting a table of millions of rows reads all
// of its key index, and the grids ask for the number on every reload.
//
// A statement can also throw rows out without a delete trigger seeing it: INSERT OR REPLACE
// (and UPDATE OR REPLACE) delete the row in the way and fire delete triggers only when the
// running program turned recursive_triggers on. So before any insert or update that meets a
// row already holding its key or rowid, the table's count is dropped: however the statement
// goes on, the grid then counts the long way once and puts the count back (TableModel). A
// plain insert refused for a taken key rolls the drop back with itself.
#define JAGAWISMA_COUNTING(table, COLUMNS)                                                         \
    "CREATE TRIGGER " table "_TAMBAH AFTER INSERT ON " table " BEGIN UPDATE TBL_JUMLAH "           \
    "SET JumlahBaris = JumlahBaris + 1 WHERE NamaTabel = '" table "'; END",                        \
        "CREATE TRIGGER " table "_KURANG AFTER DELETE ON " table " BEGIN UPDATE TBL_JUMLAH "       \
        "SET JumlahBaris = JumlahBaris - 1 WHERE NamaTabel = '" table "'; END",                    \
        "CREATE TRIGGER " table "_GANTI BEFORE INSERT ON " table                                   \
        " WHEN EXISTS (SELECT 1 FROM " table " WHERE " COLUMNS(JAGAWISMA_KEY) " = NEW." COLUMNS(   \
            JAGAWISMA_KEY) ") OR EXISTS (SELECT 1 FROM " table " WHERE rowid = NEW.rowid) "        \
                           "BEGIN DELETE FROM TBL_JUMLAH WHERE NamaTabel = '" table "'; END",      \
        "CREATE TRIGGER " table "_UBAH BEFORE UPDATE ON " table                                    \
        " WHEN (NEW." COLUMNS(JAGAWISMA_KEY) " IS NOT OLD." COLUMNS(                               \
            JAGAWISMA_KEY) " AND EXISTS (SELECT 1 FROM " table                                     \
                           " WHERE " COLUMNS(JAGAWISMA_KEY) " = NEW." COLUMNS(                     \
                               JAGAWISMA_KEY) ")) OR (NEW.rowid IS NOT OLD.rowid AND EXISTS "      \
                                              "(SELECT 1 FROM " table                              \
                                              " WHERE rowid = NEW.rowid)) BEGIN DELETE FROM "      \
                                              "TBL_JUMLAH WHERE "                                  \
                                              "NamaTabel = '" table "'; END",

#define JAGAWISMA_CREATE_TABLE(table, COLUMNS)                                                     \
    "CREATE TABLE " table " (" COLUMNS(JAGAWISMA_DEFINITIONS) ")",
#define JAGAWISMA_COUNT_ROW(table, COLUMNS) "INSERT INTO TBL_JUMLAH VALUES ('" table "', 0)",

constexpr Sql CreateStatements[] = {
    JAGAWISMA_TABLES(JAGAWISMA_CREATE_TABLE) "CREATE TABLE TBL_JUMLAH (NamaTabel TEXT PRIMARY KEY, "
                                             "JumlahBaris INTEGER NOT NULL)",
    JAGAWISMA_TABLES(JAGAWISMA_COUNT_ROW) JAGAWISMA_TABLES(JAGAWISMA_COUNTING)};

#undef JAGAWISMA_CREATE_TABLE
#undef JAGAWISMA_COUNT_ROW
#undef JAGAWISMA_COUNTING

// The table's column names, as the engine holds them.
constexpr Sql TableColumns{"SELECT name FROM pragma_table_info(?)"};

} // namespace

namespace Schema {

QStringList columns(const QString& table) {
    QStringList names;
    if (const Tables::Facts* facts = Tables::find(table.toStdString())) {
        for (const Tables::Column& column : facts->columns)
            names << QString::fromLatin1(column.name);
    }
    return names;
}

QSqlError missingColumn(const QSqlDatabase& db, const QString& table) {
    const QStringList needed = columns(table);
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.prepare(QString::fromUtf8(TableColumns.text())))
        return query.lastError();
    query.addBindValue(table);
    if (!query.exec())
        return query.lastError();
    QStringList present;
    while (query.next())
        present << query.value(0).toString();
    if (query.lastError().isValid())
        return query.lastError();
    // A table that is not there at all is the engine's own message to give.
    if (present.isEmpty())
        return {};
    for (const QString& name : needed) {
        if (!present.contains(name, Qt::CaseInsensitive)) {
            const QString text = QStringLiteral("Tabel %1 tidak punya kolom %2").arg(table, name);
            return QSqlError(text, text, QSqlError::StatementError);
        }
    }
    return {};
}

QSqlError explain(const QSqlDatabase& db, const QString& table, const QSqlError& error) {
    if (!error.isValid())
        return error;
    const QSqlError missing = missingColumn(db, table);
    return missing.isValid() && missing.type() == QSqlError::StatementError &&
                   missing.nativeErrorCode().isEmpty()
               ? missing
               : error;
}

QSqlError createAll(QSqlDatabase& db, std::span<const Sql> statements,
                    const std::function<QSqlError()>& more) {
    if (!db.transaction())
        return db.lastError();
    QSqlError error;
    for (const Sql& statement : statements) {
        QSqlQuery query(db);
        if (!query.exec(QString::fromUtf8(statement.text()))) {
            error = query.lastError();
            break;
        }
    }
    if (!error.isValid() && more)
        error = more();
    if (!error.isValid() && !db.commit())
        error = db.lastError();
    if (error.isValid())
        db.rollback();
    return error;
}

QSqlError create(QSqlDatabase& db) {
    // The journal of every change is made with the tables it keeps.
    return createAll(db, CreateStatements, [&db] { return Journal::create(db); });
}

} // namespace Schema
