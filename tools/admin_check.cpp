/*
 * Defines the check command, which takes only --db. Its handler passes the decoded database path
 * and the output streams to BackupCommands::check and returns that function's exit status
 * unchanged.
 */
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
            DatabaseOption,
        },
        [](const Context& context) {
            return BackupCommands::check(QFile::decodeName(context.database()), context.out,
                                         context.err);
        },
    };
}

} // namespace Admin
