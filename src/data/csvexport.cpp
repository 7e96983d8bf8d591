/*
 * Writes one database table to a CSV file, either all of its rows or only the entries recorded on
 * one day. refusal checks a request before anything is opened, and run then writes the header from
 * header and the rows after it. Whole tables are read straight through the connection's SQLite
 * handle by EngineRows, while a single day's rows come from DailyReport with each row's recording
 * time and guard added. A progress callback can stop the export at each report. The writer is
 * committed only after every row is written, and it is cancelled on any failure or cancellation.
 */
#include "csvexport.h"

#include "csvwriter.h"
#include "dailyreport.h"
#include "schema.h"
#include "store.h"

#include <QSqlDriver>
#include <QSqlQuery>
#include <QSqlRecord>

#include <sqlite3.h>

#include <vector>

namespace {

// Pairs a table name with the query that reads it; Reads is therefore also the list of tables that
// can be exported.
struct TableRead {
    const char* table;
    Sql all;
};

// Every column but the password, in the order the rows were stored.
constexpr TableRead Reads[] = {
    {"TBL_SATPAM", "SELECT KodeSatpam, NamaSatpam, LevelSatpam FROM TBL_SATPAM ORDER BY rowid"},
    {"TBL_PETUGAS", "SELECT KodePos, NamaTamu, Alamat, Tujuan, Keterangan, Waktu, JumlahTamu, "
                    "Zona FROM TBL_PETUGAS ORDER BY rowid"},
    {"TBL_POS2", "SELECT KodePos, NamaTamu, Alamat, Tujuan, Keterangan, Waktu, JumlahTamu, "
                 "Zona FROM TBL_POS2 ORDER BY rowid"},
    {"TBL_POS3", "SELECT KodePos, NamaTamu, Alamat, Tujuan, Keterangan, Waktu, JumlahTamu, "
                 "Zona FROM TBL_POS3 ORDER BY rowid"},
    {"TBL_PESAN",
     "SELECT KodePesan, NamaPetugas, Pesan, NoTelp, Status FROM TBL_PESAN ORDER BY rowid"},
};

// Gives the progress total for a whole-table export; if the query fails or finds no row, the total
// stays 0.
constexpr Sql RowCount{"SELECT JumlahBaris FROM TBL_JUMLAH WHERE NamaTabel = ?"};

const QString PasswordColumn = QStringLiteral("PasswordSatpam");

// How often the caller hears how far it has come.
constexpr qint64 ProgressEvery = 2048;

// Looks the name up exactly and returns null for an unknown table. refusal rejects those, so run
// can dereference the result later.
const TableRead* readOf(const QString& table) {
    for (const TableRead& read : Reads) {
        if (table == QLatin1String(read.table))
            return &read;
    }
    return nullptr;
}

// The writer's error text is read before cancel is called on it.
CsvExport::Result fileFailed(CsvWriter& csv) {
    CsvExport::Result result;
    result.status = CsvExport::Status::FileFailed;
    result.problem = csv.errorString();
    csv.cancel();
    return result;
}

CsvExport::Result databaseFailed(CsvWriter& csv, const QSqlError& error) {
    csv.cancel();
    CsvExport::Result result;
    result.status = CsvExport::Status::DatabaseFailed;
    result.error = error;
    return result;
}

// rows carries how many records were written when the callback said stop.
CsvExport::Result cancelled(CsvWriter& csv, qint64 rows) {
    csv.cancel();
    CsvExport::Result result;
    result.status = CsvExport::Status::Cancelled;
    result.rows = rows;
    return result;
}

// Reads through the engine's own interface on the connection's handle: the values come out
// as UTF-8, as the file wants them, without a text object made for each.
class EngineRows {
public:
    // The handle is taken only when the driver reports the type "sqlite3*"; otherwise db_ stays
    // null and a connection error is recorded. A failed prepare records a statement error, so
    // callers check error() before reading.
    EngineRows(const QSqlDatabase& db, Sql statement) {
        const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
        if (qstrcmp(handle.typeName(), "sqlite3*") == 0)
            db_ = *static_cast<sqlite3* const*>(handle.data());
        if (!db_) {
            error_ =
                QSqlError(QStringLiteral("database tidak terbuka"),
                          QStringLiteral("database tidak terbuka"), QSqlError::ConnectionError);
            return;
        }
        if (sqlite3_prepare_v2(db_, statement.text(), -1, &statement_, nullptr) != SQLITE_OK)
            fail();
    }
    ~EngineRows() { sqlite3_finalize(statement_); }
    EngineRows(const EngineRows&) = delete;
    EngineRows& operator=(const EngineRows&) = delete;

    const QSqlError& error() const { return error_; }
    // Zero when the statement failed to prepare.
    int columns() const { return statement_ ? sqlite3_column_count(statement_) : 0; }
    // False at the end or on a failure (error() then says which).
    bool next() {
        // Once an error is recorded, no further step is taken.
        if (!statement_ || error_.isValid())
            return false;
        const int step = sqlite3_step(statement_);
        if (step == SQLITE_ROW)
            return true;
        if (step != SQLITE_DONE)
            fail();
        return false;
    }
    // A NULL column gives an empty view. The bytes belong to the statement and are valid only
    // until the next step, so each row must be written before next() is called again.
    QByteArrayView value(int column) const {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
        return text ? QByteArrayView(text, sqlite3_column_bytes(statement_, column))
                    : QByteArrayView();
    }

private:
    void fail() {
        error_ = QSqlError(QString::fromUtf8(sqlite3_errmsg(db_)),
                           QString::fromUtf8(sqlite3_errmsg(db_)), QSqlError::StatementError,
                           QString::number(sqlite3_extended_errcode(db_)));
    }

    sqlite3* db_ = nullptr;
    sqlite3_stmt* statement_ = nullptr;
    QSqlError error_;
};

} // namespace

namespace CsvExport {

QStringList tables() {
    QStringList names;
    for (const TableRead& read : Reads)
        names << QString::fromLatin1(read.table);
    return names;
}

// The two added columns match the recording time and guard that run appends to each one-day row.
QStringList header(const QString& table, bool oneDay) {
    QStringList columns = Schema::columns(table);
    columns.removeAll(PasswordColumn);
    if (oneDay)
        columns << QStringLiteral("DicatatPada") << QStringLiteral("DicatatOleh");
    return columns;
}

// An empty text means the request is accepted. The checks run in this order: known table,
// separator, date only for tables with a daily book, then a non-empty path.
QString refusal(const Request& request) {
    if (!readOf(request.table))
        return QStringLiteral("Tabel %1 tidak dikenal; yang dapat diekspor: %2")
            .arg(request.table, tables().join(QStringLiteral(", ")));
    if (request.separator != QLatin1Char(';') && request.separator != QLatin1Char(','))
        return QStringLiteral("Pemisah harus ';' atau ','");
    if (request.date.isValid() && !DailyReport::bookOfTable(request.table))
        return QStringLiteral("Tabel %1 tidak mencatat entri harian").arg(request.table);
    if (request.path.isEmpty())
        return QStringLiteral("Nama berkas tujuan kosong");
    return {};
}

Result run(const QSqlDatabase& db, const Request& request, const Progress& progress) {
    if (const QString problem = refusal(request); !problem.isEmpty()) {
        Result result;
        result.status = Status::Refused;
        result.problem = problem;
        return result;
    }
    // A valid date selects the one-day export; an invalid one exports the whole table.
    const bool oneDay = request.date.isValid();

    CsvWriter csv(request.path, request.separator);
    if (!csv.open())
        return fileFailed(csv);
    if (!csv.writeRecord(header(request.table, oneDay)))
        return fileFailed(csv);

    qint64 written = 0;
    if (oneDay) {
        QList<DailyReport::Recorded> rows;
        if (QSqlError error = DailyReport::recordedOn(db, request.table, request.date, rows);
            error.isValid())
            return databaseFailed(csv, error);
        for (const DailyReport::Recorded& row : rows) {
            if (!csv.writeRecord(QStringList(row.values)
                                 << row.recorded.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                                 << row.guard))
                return fileFailed(csv);
            ++written;
            // The callback is called every 2048 rows, with the known row count as the total. For
            // example, 5000 rows give calls at 2048 and 4096, then the final one after the loop.
            // Returning false cancels the export.
            if (progress && written % ProgressEvery == 0 && !progress(written, rows.size()))
                return cancelled(csv, written);
        }
    } else {
        qint64 total = 0;
        {
            QSqlQuery count(db);
            // Store::open returns an error, and an invalid error means success.
            if (!Store::open(count, RowCount, {request.table}).isValid() && count.next())
                total = count.value(0).toLongLong();
        }
        EngineRows rs(db, readOf(request.table)->all);
        if (rs.error().isValid())
            return databaseFailed(csv, rs.error());
        const int columns = rs.columns();
        // These views are refilled for each row and handed to the writer before the statement
        // steps again.
        std::vector<QByteArrayView> values(static_cast<size_t>(columns));
        while (rs.next()) {
            for (int c = 0; c < columns; ++c)
                values[size_t(c)] = rs.value(c);
            if (!csv.writeRecordUtf8(values.data(), columns))
                return fileFailed(csv);
            ++written;
            if (progress && written % ProgressEvery == 0 && !progress(written, total))
                return cancelled(csv, written);
        }
        // next() returns false both at the end and on a failure, so the error is checked after the
        // loop.
        if (rs.error().isValid())
            return databaseFailed(csv, rs.error());
    }
    // The last call reports written of written as complete. The caller can still cancel at this
    // point, before the file is committed.
    if (progress && !progress(written, written))
        return cancelled(csv, written);
    // A failed commit is reported as a file failure without calling cancel.
    if (!csv.commit()) {
        Result result;
        result.status = Status::FileFailed;
        result.problem = csv.errorString();
        return result;
    }
    Result result;
    result.rows = written;
    return result;
}

} // namespace CsvExport
