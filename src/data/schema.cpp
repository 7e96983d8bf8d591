#include "schema.h"

#include "journal.h"
#include "sql.h"

#include <QSqlQuery>

namespace {

// Every column is text; the key column is the primary key, so the engine refuses a second
// row with a code that is already taken.
constexpr Sql CreateStatements[] = {
    "CREATE TABLE TBL_SATPAM (KodeSatpam TEXT PRIMARY KEY, NamaSatpam TEXT, "
    "PasswordSatpam TEXT, LevelSatpam TEXT)",
    "CREATE TABLE TBL_PETUGAS (KodePos TEXT PRIMARY KEY, NamaTamu TEXT, Alamat TEXT, "
    "Tujuan TEXT, Keterangan TEXT, Waktu TEXT, JumlahTamu TEXT, Zona TEXT)",
    "CREATE TABLE TBL_POS2 (KodePos TEXT PRIMARY KEY, NamaTamu TEXT, Alamat TEXT, "
    "Tujuan TEXT, Keterangan TEXT, Waktu TEXT, JumlahTamu TEXT, Zona TEXT)",
    "CREATE TABLE TBL_POS3 (KodePos TEXT PRIMARY KEY, NamaTamu TEXT, Alamat TEXT, "
    "Tujuan TEXT, Keterangan TEXT, Waktu TEXT, JumlahTamu TEXT, Zona TEXT)",
    "CREATE TABLE TBL_PESAN (KodePesan TEXT PRIMARY KEY, NamaPetugas TEXT, Pesan TEXT, "
    "NoTelp TEXT, Status TEXT)",
    // The number of rows of each table, kept by the engine itself in the same transaction as
    // every insert and delete, whoever runs them. Counting a table of millions of rows reads
    // all of its key index; the grids ask for the number on every reload. (A row thrown out
    // by INSERT OR REPLACE fires no delete trigger; this program never replaces rows.)
    "CREATE TABLE TBL_JUMLAH (NamaTabel TEXT PRIMARY KEY, JumlahBaris INTEGER NOT NULL)",
    "INSERT INTO TBL_JUMLAH VALUES ('TBL_SATPAM', 0), ('TBL_PETUGAS', 0), ('TBL_POS2', 0), "
    "('TBL_POS3', 0), ('TBL_PESAN', 0)",
    "CREATE TRIGGER TBL_SATPAM_TAMBAH AFTER INSERT ON TBL_SATPAM BEGIN UPDATE TBL_JUMLAH "
    "SET JumlahBaris = JumlahBaris + 1 WHERE NamaTabel = 'TBL_SATPAM'; END",
    "CREATE TRIGGER TBL_SATPAM_KURANG AFTER DELETE ON TBL_SATPAM BEGIN UPDATE TBL_JUMLAH "
    "SET JumlahBaris = JumlahBaris - 1 WHERE NamaTabel = 'TBL_SATPAM'; END",
    "CREATE TRIGGER TBL_PETUGAS_TAMBAH AFTER INSERT ON TBL_PETUGAS BEGIN UPDATE TBL_JUMLAH "
    "SET JumlahBaris = JumlahBaris + 1 WHERE NamaTabel = 'TBL_PETUGAS'; END",
    "CREATE TRIGGER TBL_PETUGAS_KURANG AFTER DELETE ON TBL_PETUGAS BEGIN UPDATE TBL_JUMLAH "
    "SET JumlahBaris = JumlahBaris - 1 WHERE NamaTabel = 'TBL_PETUGAS'; END",
    "CREATE TRIGGER TBL_POS2_TAMBAH AFTER INSERT ON TBL_POS2 BEGIN UPDATE TBL_JUMLAH "
    "SET JumlahBaris = JumlahBaris + 1 WHERE NamaTabel = 'TBL_POS2'; END",
    "CREATE TRIGGER TBL_POS2_KURANG AFTER DELETE ON TBL_POS2 BEGIN UPDATE TBL_JUMLAH "
    "SET JumlahBaris = JumlahBaris - 1 WHERE NamaTabel = 'TBL_POS2'; END",
    "CREATE TRIGGER TBL_POS3_TAMBAH AFTER INSERT ON TBL_POS3 BEGIN UPDATE TBL_JUMLAH "
    "SET JumlahBaris = JumlahBaris + 1 WHERE NamaTabel = 'TBL_POS3'; END",
    "CREATE TRIGGER TBL_POS3_KURANG AFTER DELETE ON TBL_POS3 BEGIN UPDATE TBL_JUMLAH "
    "SET JumlahBaris = JumlahBaris - 1 WHERE NamaTabel = 'TBL_POS3'; END",
    "CREATE TRIGGER TBL_PESAN_TAMBAH AFTER INSERT ON TBL_PESAN BEGIN UPDATE TBL_JUMLAH "
    "SET JumlahBaris = JumlahBaris + 1 WHERE NamaTabel = 'TBL_PESAN'; END",
    "CREATE TRIGGER TBL_PESAN_KURANG AFTER DELETE ON TBL_PESAN BEGIN UPDATE TBL_JUMLAH "
    "SET JumlahBaris = JumlahBaris - 1 WHERE NamaTabel = 'TBL_PESAN'; END",
};

const QStringList PostColumns{"KodePos",    "NamaTamu", "Alamat",     "Tujuan",
                              "Keterangan", "Waktu",    "JumlahTamu", "Zona"};

} // namespace

namespace Schema {

QStringList columns(const QString& table) {
    if (table == QLatin1String("TBL_SATPAM"))
        return {"KodeSatpam", "NamaSatpam", "PasswordSatpam", "LevelSatpam"};
    if (table == QLatin1String("TBL_PESAN"))
        return {"KodePesan", "NamaPetugas", "Pesan", "NoTelp", "Status"};
    if (table == QLatin1String("TBL_PETUGAS") || table == QLatin1String("TBL_POS2") ||
        table == QLatin1String("TBL_POS3"))
        return PostColumns;
    return {};
}

QSqlError create(QSqlDatabase& db) {
    if (!db.transaction())
        return db.lastError();
    for (const Sql& statement : CreateStatements) {
        QSqlQuery query(db);
        if (!query.exec(QString::fromUtf8(statement.text()))) {
            QSqlError error = query.lastError();
            db.rollback();
            return error;
        }
    }
    // The journal of every change is made with the tables it keeps.
    if (QSqlError error = Journal::create(db); error.isValid()) {
        db.rollback();
        return error;
    }
    if (!db.commit()) {
        QSqlError error = db.lastError();
        db.rollback();
        return error;
    }
    return {};
}

} // namespace Schema
