#pragma once

#include <cstddef>
#include <span>
#include <string_view>

// The five tables, each described once: its name and its columns in the order the forms
// hold them (the key first), with the label a form shows beside each field. The schema, the
// statements, the grid's statements and the counting triggers are all derived from these
// descriptions by the preprocessor, so every statement is still one string literal and no
// text made at run time can become SQL.
//
// A description is a macro taking a macro COLUMN(kind, name, label), called once per column.
// The kind says where a column stands in the lists made from it:
//   Key    the table's primary key; always first
//   First  the first of the value columns
//   Value  any further value column
//   Secret a value column (never the first) that no grid shows: the password hashes
#define JAGAWISMA_SATPAM_COLUMNS(COLUMN)                                                           \
    COLUMN(Key, KodeSatpam, "Kode Satpam")                                                         \
    COLUMN(First, NamaSatpam, "Nama")                                                              \
    COLUMN(Secret, PasswordSatpam, "Password")                                                     \
    COLUMN(Value, LevelSatpam, "Level")

// The three gate posts keep the same columns.
#define JAGAWISMA_POST_COLUMNS(COLUMN)                                                             \
    COLUMN(Key, KodePos, "Kode Pos")                                                               \
    COLUMN(First, NamaTamu, "Nama Tamu")                                                           \
    COLUMN(Value, Alamat, "Alamat")                                                                \
    COLUMN(Value, Tujuan, "Tujuan")                                                                \
    COLUMN(Value, Keterangan, "Keterangan")                                                        \
    COLUMN(Value, Waktu, "Waktu")                                                                  \
    COLUMN(Value, JumlahTamu, "Jumlah Tamu")                                                       \
    COLUMN(Value, Zona, "Zona")

#define JAGAWISMA_PESAN_COLUMNS(COLUMN)                                                            \
    COLUMN(Key, KodePesan, "Kode Pesan")                                                           \
    COLUMN(First, NamaPetugas, "Nama Petugas")                                                     \
    COLUMN(Value, Pesan, " Pesan")                                                                 \
    COLUMN(Value, NoTelp, "No Telp")                                                               \
    COLUMN(Value, Status, "Status")

// Every table with its description: TABLE(name literal, description).
#define JAGAWISMA_TABLES(TABLE)                                                                    \
    TABLE("TBL_SATPAM", JAGAWISMA_SATPAM_COLUMNS)                                                  \
    TABLE("TBL_PETUGAS", JAGAWISMA_POST_COLUMNS)                                                   \
    TABLE("TBL_POS2", JAGAWISMA_POST_COLUMNS)                                                      \
    TABLE("TBL_POS3", JAGAWISMA_POST_COLUMNS)                                                      \
    TABLE("TBL_PESAN", JAGAWISMA_PESAN_COLUMNS)

// --- the lists made from a description (each COLUMNS(JAGAWISMA_X) is one literal) ---------

// "Key, A, B, ..." : every column, in the form's order.
#define JAGAWISMA_NAMES(kind, name, label) JAGAWISMA_NAMES_##kind(name)
#define JAGAWISMA_NAMES_Key(name) #name
#define JAGAWISMA_NAMES_First(name) ", " #name
#define JAGAWISMA_NAMES_Value(name) ", " #name
#define JAGAWISMA_NAMES_Secret(name) ", " #name

// "?,?,..." : one placeholder per column.
#define JAGAWISMA_MARKS(kind, name, label) JAGAWISMA_MARKS_##kind
#define JAGAWISMA_MARKS_Key "?"
#define JAGAWISMA_MARKS_First ",?"
#define JAGAWISMA_MARKS_Value ",?"
#define JAGAWISMA_MARKS_Secret ",?"

// "A = ?, B = ?, ..." : the value columns of an update.
#define JAGAWISMA_SETS(kind, name, label) JAGAWISMA_SETS_##kind(name)
#define JAGAWISMA_SETS_Key(name)
#define JAGAWISMA_SETS_First(name) #name " = ?"
#define JAGAWISMA_SETS_Value(name) ", " #name " = ?"
#define JAGAWISMA_SETS_Secret(name) ", " #name " = ?"

// The key column's name alone.
#define JAGAWISMA_KEY(kind, name, label) JAGAWISMA_KEY_##kind(name)
#define JAGAWISMA_KEY_Key(name) #name
#define JAGAWISMA_KEY_First(name)
#define JAGAWISMA_KEY_Value(name)
#define JAGAWISMA_KEY_Secret(name)

// "Key, A, ..." without the secret columns: what a grid shows.
#define JAGAWISMA_SHOWN(kind, name, label) JAGAWISMA_SHOWN_##kind(name)
#define JAGAWISMA_SHOWN_Key(name) #name
#define JAGAWISMA_SHOWN_First(name) ", " #name
#define JAGAWISMA_SHOWN_Value(name) ", " #name
#define JAGAWISMA_SHOWN_Secret(name)

// "Key TEXT PRIMARY KEY, A TEXT, ..." : the columns of CREATE TABLE. Every column is text;
// the key is the primary key, so the engine refuses a second row with a code already taken.
#define JAGAWISMA_DEFINITIONS(kind, name, label) JAGAWISMA_DEFINITIONS_##kind(name)
#define JAGAWISMA_DEFINITIONS_Key(name) #name " TEXT PRIMARY KEY"
#define JAGAWISMA_DEFINITIONS_First(name) ", " #name " TEXT"
#define JAGAWISMA_DEFINITIONS_Value(name) ", " #name " TEXT"
#define JAGAWISMA_DEFINITIONS_Secret(name) ", " #name " TEXT"

// One Tables::Column per column, for code that walks the columns at run time.
#define JAGAWISMA_COLUMN_FACTS(kind, name, label) Tables::Column{#name, label, Tables::Kind::kind},

namespace Tables {

enum class Kind { Key, First, Value, Secret };

struct Column {
    const char* name;
    const char* label;
    Kind kind;
};

// A table's facts for code that needs them at run time: never to build a statement.
struct Facts {
    const char* table;
    std::span<const Column> columns;

    const char* key() const { return columns[0].name; }
    // The position of the column no grid shows (the password hash), or -1.
    constexpr int secret() const {
        for (std::size_t i = 0; i < columns.size(); ++i) {
            if (columns[i].kind == Kind::Secret)
                return int(i);
        }
        return -1;
    }
};

namespace detail {
inline constexpr Column SatpamColumns[] = {JAGAWISMA_SATPAM_COLUMNS(JAGAWISMA_COLUMN_FACTS)};
inline constexpr Column PostColumns[] = {JAGAWISMA_POST_COLUMNS(JAGAWISMA_COLUMN_FACTS)};
inline constexpr Column PesanColumns[] = {JAGAWISMA_PESAN_COLUMNS(JAGAWISMA_COLUMN_FACTS)};
} // namespace detail

#define JAGAWISMA_FACTS(table, COLUMNS) Facts{table, COLUMNS##_FACTS},
#define JAGAWISMA_SATPAM_COLUMNS_FACTS detail::SatpamColumns
#define JAGAWISMA_POST_COLUMNS_FACTS detail::PostColumns
#define JAGAWISMA_PESAN_COLUMNS_FACTS detail::PesanColumns
// In the order of JAGAWISMA_TABLES.
inline constexpr Facts All[] = {JAGAWISMA_TABLES(JAGAWISMA_FACTS)};
#undef JAGAWISMA_FACTS

inline constexpr const Facts& Satpam = All[0];
inline constexpr const Facts& Petugas = All[1];
inline constexpr const Facts& Pos2 = All[2];
inline constexpr const Facts& Pos3 = All[3];
inline constexpr const Facts& Pesan = All[4];

// The facts of the table of that name (exact spelling), or null.
constexpr const Facts* find(std::string_view table) {
    for (const Facts& facts : All) {
        if (table == facts.table)
            return &facts;
    }
    return nullptr;
}

static_assert(Satpam.secret() == 2 && Petugas.secret() == -1);

} // namespace Tables
