/*
 * Reads whole tables of an Access (Jet) file as text through mdbtools. open opens the file and
 * loads its catalog of tables into a Handle. read then finds a table in that catalog by name,
 * ignoring case, binds one buffer per column and copies every fetched row out as strings. read
 * dereferences the handle, so it needs an open that set it, and the destructor closes the file.
 */
#include "jetfile.h"

#include "admincommand.h"

#include <QFile>

#include <memory>
#include <vector>

// glib's declarations come first: the library's header uses them without including them.
#include <glib.h>

#include <mdbtools.h>

struct JetFile::Handle {
    MdbHandle* mdb;
};

namespace {

// Frees the table definition when the unique_ptr goes out of scope, on the error return too.
struct TableDeleter {
    void operator()(MdbTableDef* table) const { mdb_free_tabledef(table); }
};

} // namespace

JetFile::~JetFile() {
    if (handle_) {
        mdb_close(handle_->mdb);
        delete handle_;
    }
}

QString JetFile::open(const QString& path) {
    if (!QFile::exists(path))
        return Admin::Text::tr("%1 tidak ada").arg(path);
    MdbHandle* mdb = mdb_open(QFile::encodeName(path).constData(), MDB_NOFLAGS);
    if (!mdb)
        return Admin::Text::tr("%1 bukan berkas Access (Jet) yang dapat dibaca").arg(path);
    // Stored before the catalog is read, so the destructor closes the file even when that read
    // fails.
    handle_ = new Handle{mdb};
    if (!mdb_read_catalog(mdb, MDB_TABLE))
        return Admin::Text::tr("daftar tabel %1 tidak dapat dibaca").arg(path);
    return {};
}

QString JetFile::read(const QString& name, Table& table) {
    // Reset first, so every return leaves found false and no columns or rows unless the table was
    // actually read.
    table = Table{};
    MdbHandle* mdb = handle_->mdb;
    QByteArray stored;
    for (guint i = 0; i < mdb->num_catalog; ++i) {
        auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(mdb->catalog, i));
        if (entry->object_type == MDB_TABLE &&
            QString::fromUtf8(entry->object_name).compare(name, Qt::CaseInsensitive) == 0) {
            // The catalog's own spelling is kept for the lookup below, since the match above
            // ignored case.
            stored = entry->object_name;
            break;
        }
    }
    if (stored.isEmpty())
        return {};
    std::unique_ptr<MdbTableDef, TableDeleter> def(
        mdb_read_table_by_name(mdb, stored.data(), MDB_TABLE));
    if (!def || !mdb_read_columns(def.get()))
        return Admin::Text::tr("tabel %1 tidak dapat dibaca").arg(name);
    table.found = true;
    const unsigned count = def->num_cols;
    // The library writes each value of the current row, as UTF-8 text, into these buffers.
    std::vector<std::vector<char>> buffers(count, std::vector<char>(mdb->bind_size + 1));
    std::vector<int> lengths(count, 0);
    for (unsigned c = 0; c < count; ++c) {
        auto* column = static_cast<MdbColumn*>(g_ptr_array_index(def->columns, c));
        table.columns << QString::fromUtf8(column->name);
        // mdbtools numbers columns from 1, hence c + 1.
        mdb_bind_column(def.get(), static_cast<int>(c + 1), buffers[c].data(), &lengths[c]);
    }
    mdb_rewind_table(def.get());
    while (mdb_fetch_row(def.get())) {
        QStringList row;
        row.reserve(static_cast<qsizetype>(count));
        for (unsigned c = 0; c < count; ++c)
            row << QString::fromUtf8(buffers[c].data(),
                                     qstrnlen(buffers[c].data(), buffers[c].size()));
        table.rows << row;
    }
    return {};
}
