#pragma once

#include "sql.h"
#include "tables.h"

// The statements of the five tables, made from their descriptions in tables.h. Every
// statement names its columns, so a table whose columns stand in another order still gets
// each value in its own column. Values are bound in the order of the placeholders: insert
// and lookup use the columns in the description's order (the key first); update takes the
// value columns, then the key; delete takes the key.
struct TableStatements {
    const char* table;
    Sql insert;
    Sql update;
    Sql remove;
    Sql lookup;
};

#define JAGAWISMA_TABLE_STATEMENTS(table, COLUMNS)                                                 \
    TableStatements {                                                                              \
        table,                                                                                     \
            "INSERT INTO " table                                                                   \
            " (" COLUMNS(JAGAWISMA_NAMES) ") VALUES (" COLUMNS(JAGAWISMA_MARKS) ")",               \
            "UPDATE " table                                                                        \
            " SET " COLUMNS(JAGAWISMA_SETS) " WHERE " COLUMNS(JAGAWISMA_KEY) " = ?",               \
            "DELETE FROM " table " WHERE " COLUMNS(JAGAWISMA_KEY) " = ?",                          \
            "SELECT " COLUMNS(JAGAWISMA_NAMES) " FROM " table                                      \
                                               " WHERE " COLUMNS(JAGAWISMA_KEY) " = ?"             \
    }

namespace Statements {

inline constexpr TableStatements Satpam =
    JAGAWISMA_TABLE_STATEMENTS("TBL_SATPAM", JAGAWISMA_SATPAM_COLUMNS);
inline constexpr TableStatements Petugas =
    JAGAWISMA_TABLE_STATEMENTS("TBL_PETUGAS", JAGAWISMA_POST_COLUMNS);
inline constexpr TableStatements Pos2 =
    JAGAWISMA_TABLE_STATEMENTS("TBL_POS2", JAGAWISMA_POST_COLUMNS);
inline constexpr TableStatements Pos3 =
    JAGAWISMA_TABLE_STATEMENTS("TBL_POS3", JAGAWISMA_POST_COLUMNS);
inline constexpr TableStatements Pesan =
    JAGAWISMA_TABLE_STATEMENTS("TBL_PESAN", JAGAWISMA_PESAN_COLUMNS);

// An edit of a guard that leaves the stored password as it is (the form was given no new
// one): name, level, then the key.
inline constexpr Sql SatpamUpdateKeepPassword{
    "UPDATE TBL_SATPAM SET NamaSatpam = ?, LevelSatpam = ? WHERE KodeSatpam = ?"};

// Sign-in selects by code only: the password is checked against the stored hash afterwards.
inline constexpr Sql SignIn = Satpam.lookup;

} // namespace Statements
