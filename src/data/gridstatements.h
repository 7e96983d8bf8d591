#pragma once

#include "sql.h"
#include "tables.h"

// What the grid runs against one table, made from the table's description in tables.h. The
// table name is part of every text, so there is one fixed set per table and the grid picks a
// set by name; nothing is put together at run time.
//
// Pages are read by rowid, never by position alone: "rowid >= ?" (or "<=" going backwards)
// starts the read at a row whose position the grid already knows, and the OFFSET steps only
// the distance from there. Bound values: pageAfter and pageBefore take the starting rowid,
// the number of rows and the offset.
struct GridStatements {
    const char* table;
    // The row count as the engine keeps it in TBL_JUMLAH: no row unless all four of the
    // table's counting triggers are in place (a file made without them is counted the long
    // way), and no row after another program ran a statement that may have thrown a row out
    // without saying so (see schema.cpp).
    Sql storedCount;
    Sql count;
    // Smallest and largest rowid: each sub-select is a single b-tree descent.
    Sql bounds;
    // One row per column the grid shows, in the order of the page statements' columns; the
    // name is the second column. Secret columns (the password hashes) are left out: they
    // have no business on a screen. Columns the program does not know are not shown.
    Sql columns;
    Sql pageAfter;
    Sql pageBefore;
    // Puts back the kept count after it was counted the long way (bound: the count), where
    // the file keeps counts for the table.
    Sql restoreCount;
};

// True (1) when the table has all four counting triggers of schema.cpp.
#define JAGAWISMA_COUNTED(table)                                                                   \
    "(SELECT count(*) FROM sqlite_master WHERE type = 'trigger' AND tbl_name = '" table            \
    "' AND name IN ('" table "_TAMBAH', '" table "_KURANG', '" table "_GANTI', '" table            \
    "_UBAH')) = 4"

// Where pragma_table_info's column "name" stands among the shown columns (0: not shown).
// SQLite's names ignore case, and so does this.
#define JAGAWISMA_PLACE(COLUMNS)                                                                   \
    "instr(lower(', " COLUMNS(JAGAWISMA_SHOWN) ",'), lower(', ' || name || ','))"

#define JAGAWISMA_GRID_STATEMENTS(table, COLUMNS)                                                  \
    GridStatements {                                                                               \
        table,                                                                                     \
            "SELECT JumlahBaris FROM TBL_JUMLAH WHERE NamaTabel = '" table                         \
            "' AND " JAGAWISMA_COUNTED(table),                                                     \
            "SELECT count(*) FROM " table,                                                         \
            "SELECT (SELECT min(rowid) FROM " table "), (SELECT max(rowid) FROM " table ")",       \
            "SELECT cid, name FROM pragma_table_info('" table                                      \
            "') WHERE " JAGAWISMA_PLACE(COLUMNS) " > 0 ORDER BY " JAGAWISMA_PLACE(COLUMNS),        \
            "SELECT rowid, " COLUMNS(JAGAWISMA_SHOWN) " FROM " table                               \
                                                      " WHERE rowid >= ? ORDER BY rowid LIMIT ? "  \
                                                      "OFFSET ?",                                  \
            "SELECT rowid, " COLUMNS(JAGAWISMA_SHOWN) " FROM " table                               \
                                                      " WHERE rowid <= ? ORDER BY rowid DESC "     \
                                                      "LIMIT ? OFFSET ?",                          \
            "INSERT OR REPLACE INTO TBL_JUMLAH (NamaTabel, JumlahBaris) SELECT '" table            \
            "', ? WHERE " JAGAWISMA_COUNTED(table)                                                 \
    }

namespace Grid {

#define JAGAWISMA_GRID_SET(table, COLUMNS) JAGAWISMA_GRID_STATEMENTS(table, COLUMNS),
// In the order of JAGAWISMA_TABLES.
inline constexpr GridStatements Sets[] = {JAGAWISMA_TABLES(JAGAWISMA_GRID_SET)};
#undef JAGAWISMA_GRID_SET

inline constexpr const GridStatements& Satpam = Sets[0];
inline constexpr const GridStatements& Petugas = Sets[1];
inline constexpr const GridStatements& Pos2 = Sets[2];
inline constexpr const GridStatements& Pos3 = Sets[3];
inline constexpr const GridStatements& Pesan = Sets[4];

inline constexpr const GridStatements* All[] = {&Satpam, &Petugas, &Pos2, &Pos3, &Pesan};

} // namespace Grid
