#include "admincommands.h"
#include "admindatabase.h"

namespace Admin {

Command initCommand() {
    return {
        "init",
        QT_TRANSLATE_NOOP("Admin",
                          "Membuat berkas basis data DBJgws.mdb dengan kelima tabelnya. Tanpa "
                          "--db berkas itu dibuat di samping program; bila di sana ada tautan "
                          "paket (di folder yang hanya dapat diubah root), berkas yang ditunjuk "
                          "tautan itu. Berkas hanya dapat dibaca dan ditulis pemiliknya (di folder "
                          "setgid grup jagawisma: juga oleh grup itu). Berkas yang sudah ada tidak "
                          "pernah disentuh."),
        {
            {"--db", QT_TRANSLATE_NOOP("Admin", "BERKAS"),
             QT_TRANSLATE_NOOP("Admin",
                               "Berkas basis data yang dibuat (bawaan: di samping program).")},
        },
        [](const Context& context) {
            const QByteArray path = context.options.has("--db")
                                        ? context.options.bytes("--db")
                                        : packageLinkTarget(context.defaultDatabase);
            if (path.isEmpty())
                return context.fail(Text::tr("folder program tidak diketahui; berikan --db"));
            if (const QString failure = createDatabase(path); !failure.isEmpty())
                return context.fail(failure);
            context.say(Text::tr("%1 dibuat").arg(shown(path)));
            return 0;
        },
    };
}

} // namespace Admin
