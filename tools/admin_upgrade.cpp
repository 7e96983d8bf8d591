/*
 * Defines the upgrade command, which takes only --db. Its handler passes the raw database path and
 * the output streams to JournalCommands::upgrade and returns its status.
 */
#include "admincommands.h"
#include "journalcommands.h"

namespace Admin {

Command upgradeCommand() {
    return {
        "upgrade",
        QT_TRANSLATE_NOOP(
            "Admin",
            "Menambahkan jurnal ke berkas yang dibuat sebelum ada jurnal. Setiap baris yang sudah "
            "ada mendapat satu entri awal. Sebelum itu program dan alat ini tidak mengubah berkas "
            "tersebut. Berkas yang sudah memiliki jurnal dibiarkan."),
        {
            DatabaseOption,
        },
        [](const Context& context) {
            return JournalCommands::upgrade(context.database(), context.out, context.err);
        },
    };
}

} // namespace Admin
