#include "admincommands.h"
#include "backupcommands.h"

#include <QFile>

namespace Admin {

Command checkCommand() {
    return {
        "check",
        QT_TRANSLATE_NOOP(
            "Admin", "Memeriksa berkas basis data. Yang diperiksa: keutuhan menurut mesinnya, "
                     "tabel, kolom dan kuncinya, jumlah baris, jurnal, dan satpam yang tidak dapat "
                     "masuk. Satu baris per temuan; status keluar 0 hanya bila semuanya baik."),
        {
            {"--db", QT_TRANSLATE_NOOP("Admin", "BERKAS"),
             QT_TRANSLATE_NOOP("Admin", "Berkas basis data (bawaan: di samping program).")},
        },
        [](const Context& context) {
            return BackupCommands::check(QFile::decodeName(context.database()), context.out,
                                         context.err);
        },
    };
}

} // namespace Admin
