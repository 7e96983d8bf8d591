/*
 * Defines the backup command. Its handler decodes the database path and the required positional
 * destination from raw argument bytes. It then leaves the copying, the messages and the exit
 * status to BackupCommands::backup.
 */
#include "admincommands.h"
#include "backupcommands.h"

#include <QFile>

namespace Admin {

Command backupCommand() {
    return {
        "backup",
        QT_TRANSLATE_NOOP("Admin",
                          "Menulis salinan basis data yang sudah diperiksa ke TUJUAN, juga saat "
                          "program sedang dipakai. Berkas yang sudah ada tidak pernah diganti. "
                          "Mencetak jumlah baris setiap tabel."),
        {
            DatabaseOption,
            {"destination", QT_TRANSLATE_NOOP("Admin", "TUJUAN"),
             QT_TRANSLATE_NOOP("Admin", "Berkas salinan, atau folder tempat "
                                        "DBJgws-TTTTBBHH-JJMMDD.mdb ditulis."),
             true},
        },
        [](const Context& context) {
            // QFile::decodeName turns the raw bytes into a QString using the local file-name
            // encoding, so a path that is not valid UTF-8 still names the same file.
            return BackupCommands::backup(QFile::decodeName(context.database()),
                                          QFile::decodeName(context.options.bytes("destination")),
                                          context.out, context.err);
        },
    };
}

} // namespace Admin
