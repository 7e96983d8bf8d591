/*
 * Defines the add-guard command: required --code, --name and --level options plus the shared --db
 * option, and a handler that adds one guard. The handler works in a fixed order. It checks that
 * the database file exists, reads the password through the context's reader, then hands everything
 * to addGuardTo. Any failed step returns status 1 through context.fail. Success prints one line
 * and returns 0.
 */
#include "admincommands.h"
#include "admindatabase.h"

#include <unistd.h>

namespace Admin {

Command addGuardCommand() {
    return {
        "add-guard",
        QT_TRANSLATE_NOOP("Admin",
                          "Menambahkan satpam yang boleh masuk. Kata sandinya ditanyakan dua kali "
                          "di terminal tanpa ditampilkan, atau dibaca sebagai satu baris dari "
                          "masukan standar bila itu bukan terminal. Yang disimpan hanya hash-nya."),
        {
            {"--code", QT_TRANSLATE_NOOP("Admin", "KODE"),
             QT_TRANSLATE_NOOP("Admin", "Kode satpam, dipakai untuk masuk."), true},
            {"--name", QT_TRANSLATE_NOOP("Admin", "NAMA"),
             QT_TRANSLATE_NOOP("Admin", "Nama satpam."), true},
            {"--level", QT_TRANSLATE_NOOP("Admin", "LEVEL"),
             QT_TRANSLATE_NOOP("Admin", "Level satpam, misalnya ADMIN atau USER."), true},
            DatabaseOption,
        },
        [](const Context& context) {
            const QByteArray path = context.database();
            // Empty when --db was not given and the default path beside the program could not be
            // found.
            if (path.isEmpty())
                return context.fail(Text::tr("folder program tidak diketahui; berikan --db"));
            // Checked before the password is asked for, so nobody types it in vain.
            if (::access(path.constData(), F_OK) != 0)
                return context.fail(Text::tr("%1 tidak ada; jalankan 'jagawisma-admin init' dahulu")
                                        .arg(shown(path)));
            QString password, failure;
            // The reader may fail without giving a reason, for example on empty input. A generic
            // message is used in that case.
            if (!context.readPassword(password, failure))
                return context.fail(failure.isEmpty() ? Text::tr("kata sandi tidak diberikan")
                                                      : failure);
            const QString code = context.options.text("--code");
            // addGuardTo returns the error text, or an empty string on success. That result reuses
            // the failure variable.
            failure = addGuardTo(path, code, context.options.text("--name"),
                                 context.options.text("--level"), password);
            if (!failure.isEmpty())
                return context.fail(failure);
            context.say(Text::tr("Satpam %1 ditambahkan").arg(code));
            return 0;
        },
    };
}

} // namespace Admin
