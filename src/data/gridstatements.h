#pragma once

#include "sql.h"

// What the grid runs against one table. The table name is part of every text, so there is
// one fixed set per table and the grid picks a set by name; nothing is put together at run
// time.
//
// Pages are read by rowid, never by position alone: "rowid >= ?" (or "<=" going backwards)
// starts the read at a row whose position the grid already knows, and the OFFSET steps only
// the distance from there. Bound values: pageAfter and pageBefore take the starting rowid,
// the number of rows and the offset.
struct GridStatements {
    const char* table;
    // The row count as the engine keeps it in TBL_JUMLAH: no row unless both of the table's
    // counting triggers are in place, so a file made without them is counted the long way.
    Sql storedCount;
    Sql count;
    // Smallest and largest rowid: each sub-select is a single b-tree descent.
    Sql bounds;
    // One row per column, in table order; the name is the second column.
    Sql columns;
    Sql pageAfter;
    Sql pageBefore;
};

namespace Grid {

// The guards' grid never reads the password hashes: they have no business on a screen.
inline constexpr GridStatements Satpam{
    "TBL_SATPAM",
    "SELECT JumlahBaris FROM TBL_JUMLAH WHERE NamaTabel = 'TBL_SATPAM' AND (SELECT count(*) "
    "FROM sqlite_master WHERE type = 'trigger' AND tbl_name = 'TBL_SATPAM' AND name IN "
    "('TBL_SATPAM_TAMBAH', 'TBL_SATPAM_KURANG')) = 2",
    "SELECT count(*) FROM TBL_SATPAM",
    "SELECT (SELECT min(rowid) FROM TBL_SATPAM), (SELECT max(rowid) FROM TBL_SATPAM)",
    "SELECT cid, name FROM pragma_table_info('TBL_SATPAM') WHERE name <> 'PasswordSatpam' "
    "ORDER BY cid",
    "SELECT rowid, KodeSatpam, NamaSatpam, LevelSatpam FROM TBL_SATPAM WHERE rowid >= ? "
    "ORDER BY rowid LIMIT ? OFFSET ?",
    "SELECT rowid, KodeSatpam, NamaSatpam, LevelSatpam FROM TBL_SATPAM WHERE rowid <= ? "
    "ORDER BY rowid DESC LIMIT ? OFFSET ?",
};

inline constexpr GridStatements Petugas{
    "TBL_PETUGAS",
    "SELECT JumlahBaris FROM TBL_JUMLAH WHERE NamaTabel = 'TBL_PETUGAS' AND (SELECT count(*) "
    "FROM sqlite_master WHERE type = 'trigger' AND tbl_name = 'TBL_PETUGAS' AND name IN "
    "('TBL_PETUGAS_TAMBAH', 'TBL_PETUGAS_KURANG')) = 2",
    "SELECT count(*) FROM TBL_PETUGAS",
    "SELECT (SELECT min(rowid) FROM TBL_PETUGAS), (SELECT max(rowid) FROM TBL_PETUGAS)",
    "PRAGMA table_info(TBL_PETUGAS)",
    "SELECT rowid, * FROM TBL_PETUGAS WHERE rowid >= ? ORDER BY rowid LIMIT ? OFFSET ?",
    "SELECT rowid, * FROM TBL_PETUGAS WHERE rowid <= ? ORDER BY rowid DESC LIMIT ? OFFSET ?",
};

inline constexpr GridStatements Pos2{
    "TBL_POS2",
    "SELECT JumlahBaris FROM TBL_JUMLAH WHERE NamaTabel = 'TBL_POS2' AND (SELECT count(*) "
    "FROM sqlite_master WHERE type = 'trigger' AND tbl_name = 'TBL_POS2' AND name IN "
    "('TBL_POS2_TAMBAH', 'TBL_POS2_KURANG')) = 2",
    "SELECT count(*) FROM TBL_POS2",
    "SELECT (SELECT min(rowid) FROM TBL_POS2), (SELECT max(rowid) FROM TBL_POS2)",
    "PRAGMA table_info(TBL_POS2)",
    "SELECT rowid, * FROM TBL_POS2 WHERE rowid >= ? ORDER BY rowid LIMIT ? OFFSET ?",
    "SELECT rowid, * FROM TBL_POS2 WHERE rowid <= ? ORDER BY rowid DESC LIMIT ? OFFSET ?",
};

inline constexpr GridStatements Pos3{
    "TBL_POS3",
    "SELECT JumlahBaris FROM TBL_JUMLAH WHERE NamaTabel = 'TBL_POS3' AND (SELECT count(*) "
    "FROM sqlite_master WHERE type = 'trigger' AND tbl_name = 'TBL_POS3' AND name IN "
    "('TBL_POS3_TAMBAH', 'TBL_POS3_KURANG')) = 2",
    "SELECT count(*) FROM TBL_POS3",
    "SELECT (SELECT min(rowid) FROM TBL_POS3), (SELECT max(rowid) FROM TBL_POS3)",
    "PRAGMA table_info(TBL_POS3)",
    "SELECT rowid, * FROM TBL_POS3 WHERE rowid >= ? ORDER BY rowid LIMIT ? OFFSET ?",
    "SELECT rowid, * FROM TBL_POS3 WHERE rowid <= ? ORDER BY rowid DESC LIMIT ? OFFSET ?",
};

inline constexpr GridStatements Pesan{
    "TBL_PESAN",
    "SELECT JumlahBaris FROM TBL_JUMLAH WHERE NamaTabel = 'TBL_PESAN' AND (SELECT count(*) "
    "FROM sqlite_master WHERE type = 'trigger' AND tbl_name = 'TBL_PESAN' AND name IN "
    "('TBL_PESAN_TAMBAH', 'TBL_PESAN_KURANG')) = 2",
    "SELECT count(*) FROM TBL_PESAN",
    "SELECT (SELECT min(rowid) FROM TBL_PESAN), (SELECT max(rowid) FROM TBL_PESAN)",
    "PRAGMA table_info(TBL_PESAN)",
    "SELECT rowid, * FROM TBL_PESAN WHERE rowid >= ? ORDER BY rowid LIMIT ? OFFSET ?",
    "SELECT rowid, * FROM TBL_PESAN WHERE rowid <= ? ORDER BY rowid DESC LIMIT ? OFFSET ?",
};

inline constexpr const GridStatements* All[] = {&Satpam, &Petugas, &Pos2, &Pos3, &Pesan};

} // namespace Grid
