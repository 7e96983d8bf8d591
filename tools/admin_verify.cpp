/*
 * Defines the verify command, with an optional --head that takes two values: a sequence number and
 * a hash. The handler checks both values and turns them into a Journal::HeadClaim. Without --head
 * the claim stays empty. JournalCommands::verify then checks the journal and returns the status.
 */
#include "admincommands.h"
#include "journalcommands.h"

#include <QRegularExpression>

namespace Admin {

Command verifyCommand() {
    return {
        "verify",
        QT_TRANSLATE_NOOP("Admin",
                          "Memeriksa rantai hash jurnal dari entri pertamanya dan mencocokkannya "
                          "dengan kelima tabel. Mencetak \"ok: N entries, head URUTAN HASH\", atau "
                          "entri pertama yang rusak dan setiap baris yang berbeda. Status keluar 0 "
                          "hanya bila semuanya cocok."),
        {
            DatabaseOption,
            {"--head", QT_TRANSLATE_NOOP("Admin", "URUTAN HASH"),
             QT_TRANSLATE_NOOP("Admin", "Kepala yang dicatat sebelumnya (seperti dicetak verify, "
                                        "atau hash utuh) harus masih ada di rantai."),
             false, 2},
        },
        [](const Context& context) {
            std::optional<Journal::HeadClaim> claim;
            if (context.options.has("--head")) {
                const QList<QByteArray> head = context.options.values("--head");
                bool numeric = false;
                // value(0) gives empty bytes if missing, and toLongLong then fails, leaving
                // numeric false.
                const qint64 seq = head.value(0).toLongLong(&numeric);
                // Lower-cased, so a hash typed in capitals still matches the pattern below.
                const QString hash = QString::fromLatin1(head.value(1)).toLower();
                // static, so the pattern is compiled once. It accepts exactly 20 or exactly 64 hex
                // digits, so 32 digits fail.
                static const QRegularExpression hex(
                    QStringLiteral("^([0-9a-f]{20}|[0-9a-f]{64})$"));
                // A sequence of 0, a negative one or a non-number is refused just like a bad hash,
                // with status 2.
                if (!numeric || seq < 1 || !hex.match(hash).hasMatch())
                    return context.wrongUse(Text::tr("--head memerlukan nomor urut dan 20 atau 64 "
                                                     "digit heksadesimal, seperti dicetak verify"));
                claim = Journal::HeadClaim{seq, hash};
            }
            return JournalCommands::verify(context.database(), claim, context.out, context.err);
        },
    };
}

} // namespace Admin
