/*
 * Defines the import-mdb command: a required Access source file, the target database and a --merge
 * flag. Its handler decodes both paths and passes them with the flag to ImportMdb::run, which does
 * the whole import and returns the exit status.
 */
#include "admincommands.h"
#include "importmdb.h"

#include <QFile>

namespace Admin {

Command importMdbCommand() {
    return {
        "import-mdb",
        QT_TRANSLATE_NOOP("Admin",
                          "Memindahkan catatan dari berkas Access (Jet) ke basis data yang dibuat "
                          "init. Kelima tabelnya dipindahkan semuanya atau tidak sama sekali. Kata "
                          "sandi disimpan sebagai hash. Baris yang kodenya kembar atau sudah ada "
                          "ditulis ke impor-ditolak.csv di samping basis data."),
        {
            {"source", QT_TRANSLATE_NOOP("Admin", "BERKAS.mdb"),
             QT_TRANSLATE_NOOP("Admin", "Berkas Access yang dibaca."), true},
            DatabaseOption,
            {"--merge", nullptr,
             QT_TRANSLATE_NOOP("Admin", "Menambahkan ke tabel yang sudah berisi baris; tanpa ini "
                                        "tabel tujuan harus kosong.")},
        },
        [](const Context& context) {
            // --merge has no placeholder, so it takes no value, and has() is true exactly when it
            // was given.
            return ImportMdb::run(QFile::decodeName(context.options.bytes("source")),
                                  QFile::decodeName(context.database()),
                                  context.options.has("--merge"), context.out, context.err);
        },
    };
}

} // namespace Admin
