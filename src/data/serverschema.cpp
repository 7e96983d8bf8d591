#include "serverschema.h"

#include "schema.h"
#include "sql.h"
#include "tables.h"

#include <QSqlQuery>

namespace {

// Unquoted names: the server folds them to lower case, so the program's statements, written
// for the file with the same unquoted names, reach the same tables and columns.
#define JAGAWISMA_SERVER_TABLE(table, COLUMNS)                                                     \
    "CREATE TABLE " table " (" COLUMNS(JAGAWISMA_DEFINITIONS) ", UrutanTampil BIGINT GENERATED "   \
                                                              "ALWAYS AS IDENTITY UNIQUE, "        \
                                                              "VersiBaris BIGINT NOT NULL "        \
                                                              "DEFAULT 1)",                        \
        "CREATE TRIGGER " table "_VERSI BEFORE UPDATE ON " table                                   \
        " FOR EACH ROW EXECUTE FUNCTION jagawisma_versi_baru()",                                   \
        "CREATE TRIGGER " table "_HITUNG AFTER INSERT OR DELETE ON " table                         \
        " FOR EACH ROW EXECUTE FUNCTION jagawisma_hitung()",                                       \
        "CREATE TRIGGER " table "_KOSONG AFTER TRUNCATE ON " table                                 \
        " FOR EACH STATEMENT EXECUTE FUNCTION jagawisma_hitung()",                                 \
        "INSERT INTO TBL_JUMLAH VALUES ('" table "', 0)",                                          \
        "GRANT SELECT, INSERT, UPDATE, DELETE ON " table " TO jagawisma_pos, jagawisma_admin",

constexpr Sql CreateStatements[] = {
    // Group roles are the cluster's, not the database's: a second database on the same
    // server finds them made already.
    "DO $$ BEGIN "
    "IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'jagawisma_pos') THEN "
    "CREATE ROLE jagawisma_pos NOLOGIN; END IF; "
    "IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'jagawisma_admin') THEN "
    "CREATE ROLE jagawisma_admin NOLOGIN; END IF; END $$",
    // Every update raises the row's version, whoever runs it: a form that read version 3
    // changes the row only while it still holds version 3.
    "CREATE FUNCTION jagawisma_versi_baru() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
    "NEW.VersiBaris := OLD.VersiBaris + 1; RETURN NEW; END $$",
    "CREATE TABLE TBL_JUMLAH (NamaTabel TEXT PRIMARY KEY, JumlahBaris BIGINT NOT NULL)",
    // The counts are kept with the owner's rights: a post may read them, never set them.
    "CREATE FUNCTION jagawisma_hitung() RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER "
    "SET search_path FROM CURRENT AS $$ BEGIN "
    "IF TG_OP = 'INSERT' THEN UPDATE TBL_JUMLAH SET JumlahBaris = JumlahBaris + 1 "
    "WHERE NamaTabel = upper(TG_TABLE_NAME); "
    "ELSIF TG_OP = 'DELETE' THEN UPDATE TBL_JUMLAH SET JumlahBaris = JumlahBaris - 1 "
    "WHERE NamaTabel = upper(TG_TABLE_NAME); "
    "ELSE UPDATE TBL_JUMLAH SET JumlahBaris = 0 WHERE NamaTabel = upper(TG_TABLE_NAME); "
    "END IF; RETURN NULL; END $$",
    JAGAWISMA_TABLES(JAGAWISMA_SERVER_TABLE)
    // The journal, as in the file. A post and the admin tool may only add entries and read
    // them; the triggers stop even the owner from changing one by mistake (the hash chain is
    // what catches it done on purpose).
    "CREATE TABLE TBL_JURNAL (Urutan BIGINT PRIMARY KEY, Waktu TEXT NOT NULL, Stasiun TEXT, "
    "Satpam TEXT, Aksi TEXT NOT NULL, Tabel TEXT, Kunci TEXT, Sebelum TEXT, Sesudah TEXT, "
    "Hash TEXT NOT NULL)",
    "CREATE INDEX TBL_JURNAL_WAKTU ON TBL_JURNAL (Waktu)",
    // The highest number ever given, so that entries cut off the end leave a trace.
    "CREATE TABLE TBL_JURNAL_PUNCAK (Satu INTEGER PRIMARY KEY CHECK (Satu = 1), "
    "Urutan BIGINT NOT NULL)",
    "INSERT INTO TBL_JURNAL_PUNCAK VALUES (1, 0)",
    "CREATE FUNCTION jagawisma_jurnal_puncak() RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER "
    "SET search_path FROM CURRENT AS $$ BEGIN "
    "UPDATE TBL_JURNAL_PUNCAK SET Urutan = greatest(Urutan, NEW.Urutan); RETURN NULL; END $$",
    "CREATE TRIGGER TBL_JURNAL_PUNCAK AFTER INSERT ON TBL_JURNAL FOR EACH ROW "
    "EXECUTE FUNCTION jagawisma_jurnal_puncak()",
    "CREATE FUNCTION jagawisma_jurnal_tetap() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
    "RAISE EXCEPTION 'entri jurnal tidak boleh diubah atau dihapus'; END $$",
    "CREATE TRIGGER TBL_JURNAL_TETAP BEFORE UPDATE OR DELETE ON TBL_JURNAL FOR EACH ROW "
    "EXECUTE FUNCTION jagawisma_jurnal_tetap()",
    "CREATE TRIGGER TBL_JURNAL_UTUH BEFORE TRUNCATE ON TBL_JURNAL FOR EACH STATEMENT "
    "EXECUTE FUNCTION jagawisma_jurnal_tetap()",
    "GRANT SELECT ON TBL_JUMLAH, TBL_JURNAL_PUNCAK TO jagawisma_pos, jagawisma_admin",
    "GRANT SELECT, INSERT ON TBL_JURNAL TO jagawisma_pos, jagawisma_admin",
};

#undef JAGAWISMA_SERVER_TABLE

constexpr Sql JournalThere{"SELECT count(*) FROM pg_tables WHERE schemaname = current_schema() "
                           "AND tablename = 'tbl_jurnal'"};

} // namespace

namespace ServerSchema {

bool exists(const QSqlDatabase& db, QSqlError& error) {
    QSqlQuery query(db);
    if (!query.exec(QString::fromUtf8(JournalThere.text())) || !query.next()) {
        error = query.lastError();
        return false;
    }
    error = QSqlError();
    return query.value(0).toInt() > 0;
}

QSqlError create(QSqlDatabase& db) {
    return Schema::createAll(db, CreateStatements);
}

} // namespace ServerSchema
