#pragma once

#include "data/sql.h"

#include <QByteArray>
#include <QString>

#include <sqlite3.h>

// The baseline's side: the sqlite3 C API with nothing in between. Any failure ends the
// benchmark, since a figure taken over a failed statement would mean nothing.
class LiteStatement {
public:
    LiteStatement(sqlite3* db, Sql statement);
    ~LiteStatement();
    LiteStatement(const LiteStatement&) = delete;
    LiteStatement& operator=(const LiteStatement&) = delete;

    // The text must stay alive until the statement has been stepped.
    void bind(int position, const char* text, int bytes);
    void bind(int position, long long value);
    // True while there is a row; false when done.
    bool step();
    void reset();
    const unsigned char* text(int column) const;
    int columns() const;

private:
    sqlite3* db_;
    sqlite3_stmt* statement_ = nullptr;
};

class LiteConnection {
public:
    // Opens an existing file read-write, with the busy timeout the program uses.
    explicit LiteConnection(const QString& path, int busyTimeoutMs = 3000);
    ~LiteConnection();
    LiteConnection(const LiteConnection&) = delete;
    LiteConnection& operator=(const LiteConnection&) = delete;

    void exec(Sql statement);
    sqlite3* handle() const { return db_; }
    int changes() const;

private:
    sqlite3* db_ = nullptr;
};

[[noreturn]] void benchFailure(const QString& what);
