/*
 * Defines the report command, which draws one day of one book into a PDF. Its handler maps --post
 * to a DailyReport::Book with bookNamed and parses --date with ReportCommands::parseDate; a value
 * that does not convert is wrong use, status 2. The decoded --out path then goes with the raw
 * database path to ReportCommands::report, which returns the exit status.
 */
#include "admincommands.h"
#include "reportcommands.h"

#include <QFile>

namespace Admin {

Command reportCommand() {
    return {
        "report",
        QT_TRANSLATE_NOOP(
            "Admin",
            "Menggambar buku harian sebuah pos, atau pesan keamanan, ke berkas PDF. Isinya (A4 "
            "mendatar): entri yang dicatat hari itu beserta waktu dan pencatatnya, perubahan dan "
            "penghapusan, satpam yang masuk, jumlahnya dan kepala jurnal."),
        {
            {"--post", QT_TRANSLATE_NOOP("Admin", "1|2|3|pesan"),
             QT_TRANSLATE_NOOP("Admin", "Pos 1, 2 atau 3, atau pesan untuk pesan keamanan."), true},
            {"--date", QT_TRANSLATE_NOOP("Admin", "TTTT-BB-HH"),
             QT_TRANSLATE_NOOP("Admin", "Hari yang dilaporkan."), true},
            {"--out", QT_TRANSLATE_NOOP("Admin", "BERKAS.pdf"),
             QT_TRANSLATE_NOOP("Admin", "Berkas PDF yang ditulis."), true},
            DatabaseOption,
        },
        [](const Context& context) {
            const QString post = context.options.text("--post");
            const std::optional<DailyReport::Book> book = DailyReport::bookNamed(post);
            // An empty optional means bookNamed did not recognise the text, and the message echoes
            // it back.
            if (!book)
                return context.wrongUse(
                    Text::tr("--post harus 1, 2, 3 atau pesan, bukan '%1'").arg(post));
            const QString dateText = context.options.text("--date");
            const QDate date = ReportCommands::parseDate(dateText);
            // Uses the same date parser as export, so both commands accept the same date text.
            if (!date.isValid())
                return context.wrongUse(
                    Text::tr("'%1' bukan tanggal yang ditulis TTTT-BB-HH").arg(dateText));
            return ReportCommands::report(context.database(), *book, date,
                                          QFile::decodeName(context.options.bytes("--out")),
                                          context.out, context.err);
        },
    };
}

} // namespace Admin
