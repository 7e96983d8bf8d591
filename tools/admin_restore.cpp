/*
 * Defines the restore command: a required source copy, the target database and a --yes flag. Its
 * handler decodes both paths and hands them to BackupCommands::restore, together with the flag and
 * the input, output and error streams, and returns that function's status.
 */
#include "admincommands.h"
#include "backupcommands.h"

#include <QFile>

namespace Admin {

Command restoreCommand() {
    return {
        "restore",
        QT_TRANSLATE_NOOP("Admin",
                          "Mengganti data basis data dengan salinan SUMBER, yang harus lolos "
                          "pemeriksaan. Berkas yang lama disimpan sebagai "
                          "cadangan/DBJgws-sebelum-pulih-*.mdb di sampingnya. Di terminal meminta "
                          "mengetik PULIHKAN; di tempat lain perlu --yes."),
        {
            {"source", QT_TRANSLATE_NOOP("Admin", "SUMBER"),
             QT_TRANSLATE_NOOP("Admin", "Salinan yang dipulihkan."), true},
            DatabaseOption,
            {"--yes", nullptr, QT_TRANSLATE_NOOP("Admin", "Memulihkan tanpa meminta konfirmasi.")},
        },
        [](const Context& context) {
            // context.in is passed so restore can read a typed confirmation. runCommand always
            // sets it to stdin.
            return BackupCommands::restore(QFile::decodeName(context.options.bytes("source")),
                                           QFile::decodeName(context.database()),
                                           context.options.has("--yes"), context.in, context.out,
                                           context.err);
        },
    };
}

} // namespace Admin
