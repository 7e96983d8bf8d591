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

inline constexpr TableStatements Petugas{
    "TBL_PETUGAS",
    "Insert into TBL_PETUGAS values (?,?,?,?,?,?,?,?)",
    "update TBL_PETUGAS set NamaTamu = ?,Alamat = ?,Tujuan = ?,Keterangan = ?,Waktu = ?, "
    "JumlahTamu = ?,Zona= ? where KodePos=?",
    "Delete from TBL_PETUGAS where KodePos=?",
    "Select * From TBL_PETUGAS where KodePos = ?",
};

inline constexpr TableStatements Pos2{
    "TBL_POS2",
    "Insert into TBL_POS2 values (?,?,?,?,?,?,?,?)",
    "update TBL_POS2 set NamaTamu = ?,Alamat = ?,Tujuan = ?,Keterangan = ?,Waktu = ?, "
    "JumlahTamu = ?,Zona= ? where KodePos=?",
    "Delete from TBL_POS2 where KodePos=?",
    "Select * From TBL_POS2 where KodePos = ?",
};

inline constexpr TableStatements Pos3{
    "TBL_POS3",
    "Insert into TBL_POS3 values (?,?,?,?,?,?,?,?)",
    "update TBL_POS3 set NamaTamu = ?,Alamat = ?,Tujuan = ?,Keterangan = ?,Waktu = ?, "
    "JumlahTamu = ?,Zona= ? where KodePos=?",
    "Delete from TBL_POS3 where KodePos=?",
    "Select * From TBL_POS3 where KodePos = ?",
};

inline constexpr TableStatements Pesan{
    "TBL_PESAN",
    "Insert into TBL_PESAN values (?,?,?,?,?)",
    "update TBL_PESAN set NamaPetugas = ?,Pesan = ?,NoTelp = ?,Status = ? where KodePesan=?",
    "Delete from TBL_PESAN where KodePesan=?",
    "Select * From TBL_PESAN where KodePesan = ?",
};

} // namespace Statements
