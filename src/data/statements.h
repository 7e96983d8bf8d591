#pragma once

#include "sql.h"

// The statements of the five tables. Values are bound in the order of the placeholders:
// insert takes the key, then the value columns in table order; update takes the value
// columns, then the key; delete and lookup take the key.
struct TableStatements {
    const char* table;
    Sql insert;
    Sql update;
    Sql remove;
    Sql lookup;
};

namespace Statements {

inline constexpr TableStatements Satpam{
    "TBL_SATPAM",
    "Insert into TBL_SATPAM values (?,?,?,?)",
    "update TBL_SATPAM set NamaSatpam = ?,PasswordSatpam = ?,LevelSatpam= ? where KodeSatpam=?",
    "Delete from TBL_SATPAM where KodeSatpam=?",
    "Select * From TBL_SATPAM where KodeSatpam = ?",
};

// An edit of a guard that leaves the stored password as it is (the form was given no new one).
inline constexpr Sql SatpamUpdateKeepPassword{
    "update TBL_SATPAM set NamaSatpam = ?,LevelSatpam= ? where KodeSatpam=?"};

// Sign-in selects by code only: the password is checked against the stored hash afterwards.
inline constexpr Sql SignIn{"Select * From TBL_SATPAM where KodeSatpam = ?"};

// The three visitor logs take byte-identical statements apart from the table name; the
// names are joined to the rest at compile time, so each text is still one literal.
#define JAGAWISMA_POST_STATEMENTS(table)                                                           \
    TableStatements {                                                                              \
        table, "Insert into " table " values (?,?,?,?,?,?,?,?)",                                   \
            "update " table " set NamaTamu = ?,Alamat = ?,Tujuan = ?,Keterangan = ?,Waktu = ?, "   \
            "JumlahTamu = ?,Zona= ? where KodePos=?",                                              \
            "Delete from " table " where KodePos=?", "Select * From " table " where KodePos = ?"   \
    }

inline constexpr TableStatements Petugas = JAGAWISMA_POST_STATEMENTS("TBL_PETUGAS");
inline constexpr TableStatements Pos2 = JAGAWISMA_POST_STATEMENTS("TBL_POS2");
inline constexpr TableStatements Pos3 = JAGAWISMA_POST_STATEMENTS("TBL_POS3");

#undef JAGAWISMA_POST_STATEMENTS

inline constexpr TableStatements Pesan{
    "TBL_PESAN",
    "Insert into TBL_PESAN values (?,?,?,?,?)",
    "update TBL_PESAN set NamaPetugas = ?,Pesan = ?,NoTelp = ?,Status = ? where KodePesan=?",
    "Delete from TBL_PESAN where KodePesan=?",
    "Select * From TBL_PESAN where KodePesan = ?",
};

} // namespace Statements
