/*
 * Thin owners of sqlite3 handles: a LiteStatement is prepared on construction and finalized on
 * destruction, and a LiteConnection is opened and closed the same way. Every call that does not
 * succeed prints the error and exits with status 1 through benchFailure.
 */
#include "lite.h"

#include <cstdio>
#include <cstdlib>

void benchFailure(const QString& what) {
    std::fprintf(stderr, "benchmark failed: %s\n", qPrintable(what));
    std::exit(1);
}

LiteStatement::LiteStatement(sqlite3* db, Sql statement) : db_(db) {
    // A length of -1 makes sqlite read the SQL up to its terminating NUL.
    if (sqlite3_prepare_v2(db, statement.text(), -1, &statement_, nullptr) != SQLITE_OK)
        benchFailure(
            QStringLiteral("prepare %1: %2")
                .arg(QString::fromUtf8(statement.text()), QString::fromUtf8(sqlite3_errmsg(db))));
}

LiteStatement::~LiteStatement() {
    sqlite3_finalize(statement_);
}

void LiteStatement::bind(int position, const char* text, int bytes) {
    // SQLITE_STATIC tells sqlite not to copy the text, which is why the caller must keep it alive.
    if (sqlite3_bind_text(statement_, position, text, bytes, SQLITE_STATIC) != SQLITE_OK)
        benchFailure(QString::fromUtf8(sqlite3_errmsg(db_)));
}

void LiteStatement::bind(int position, long long value) {
    if (sqlite3_bind_int64(statement_, position, value) != SQLITE_OK)
        benchFailure(QString::fromUtf8(sqlite3_errmsg(db_)));
}

bool LiteStatement::step() {
    const int result = sqlite3_step(statement_);
    if (result == SQLITE_ROW)
        return true;
    if (result != SQLITE_DONE)
        benchFailure(QString::fromUtf8(sqlite3_errmsg(db_)));
    return false;
}

void LiteStatement::reset() {
    sqlite3_reset(statement_);
    // Clearing the bindings after the reset leaves every parameter NULL for the next round.
    sqlite3_clear_bindings(statement_);
}

const unsigned char* LiteStatement::text(int column) const {
    return sqlite3_column_text(statement_, column);
}

int LiteStatement::columns() const {
    return sqlite3_column_count(statement_);
}

LiteConnection::LiteConnection(const QString& path, int busyTimeoutMs) {
    // Without SQLITE_OPEN_CREATE, a missing file is an error rather than a new empty database.
    if (sqlite3_open_v2(path.toUtf8().constData(), &db_, SQLITE_OPEN_READWRITE, nullptr) !=
        SQLITE_OK)
        benchFailure(
            QStringLiteral("open %1: %2").arg(path, QString::fromUtf8(sqlite3_errmsg(db_))));
    sqlite3_busy_timeout(db_, busyTimeoutMs);
}

LiteConnection::~LiteConnection() {
    sqlite3_close(db_);
}

void LiteConnection::exec(Sql statement) {
    char* message = nullptr;
    // The error text is sqlite's own allocation, so it is copied and freed before the benchmark
    // exits.
    if (sqlite3_exec(db_, statement.text(), nullptr, nullptr, &message) != SQLITE_OK) {
        const QString text = QString::fromUtf8(message);
        sqlite3_free(message);
        benchFailure(QStringLiteral("%1: %2").arg(QString::fromUtf8(statement.text()), text));
    }
}

int LiteConnection::changes() const {
    return sqlite3_changes(db_);
}
