#include "schema.h"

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
};

const QStringList PostColumns{"KodePos", "NamaTamu", "Alamat",     "Tujuan",
                              "Keterangan", "Waktu", "JumlahTamu", "Zona"};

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
    if (!db.commit()) {
        QSqlError error = db.lastError();
        db.rollback();
        return error;
    }
    return {};
}

} // namespace Schema
