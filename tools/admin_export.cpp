/*
 * Defines the export command, whose handler builds a CsvExport::Request from the options. It
 * validates the date and the separator itself and reports a bad value as wrong use, status 2. It
 * then asks CsvExport::refusal for any other objection. Only then does ReportCommands::exportCsv
 * write the file.
 */
#include "admincommands.h"
#include "reportcommands.h"

#include <QFile>

namespace Admin {

Command exportCommand() {
    return {
        "export",
        QT_TRANSLATE_NOOP("Admin",
                          "Menulis sebuah tabel sebagai CSV. Berkasnya UTF-8 dengan penanda urutan "
                          "bita, pemisah ';' kecuali diminta ',', akhir baris CRLF. Dengan --date "
                          "hanya entri yang dicatat hari itu di sebuah pos (atau di TBL_PESAN), "
                          "beserta waktu dan pencatatnya. TBL_SATPAM ditulis tanpa kata sandinya."),
        {
            {"--table", QT_TRANSLATE_NOOP("Admin", "TABEL"),
             QT_TRANSLATE_NOOP("Admin", "Tabel yang ditulis."), true},
            {"--date", QT_TRANSLATE_NOOP("Admin", "TTTT-BB-HH"),
             QT_TRANSLATE_NOOP("Admin", "Hanya entri yang dicatat hari ini.")},
            {"--separator", QT_TRANSLATE_NOOP("Admin", "';'|','"),
             QT_TRANSLATE_NOOP("Admin", "Pemisah kolom (bawaan: ';').")},
            {"--out", QT_TRANSLATE_NOOP("Admin", "BERKAS.csv"),
             QT_TRANSLATE_NOOP("Admin", "Berkas CSV yang ditulis."), true},
            DatabaseOption,
        },
        [](const Context& context) {
            CsvExport::Request request;
            // Upper-cased, so a table name typed as tbl_satpam is treated as TBL_SATPAM.
            request.table = context.options.text("--table").toUpper();
            if (context.options.has("--date")) {
                const QString dateText = context.options.text("--date");
                request.date = ReportCommands::parseDate(dateText);
                // An impossible day such as 2023-02-30 gives an invalid date and stops here with
                // status 2.
                if (!request.date.isValid())
                    return context.wrongUse(
                        Text::tr("'%1' bukan tanggal yang ditulis TTTT-BB-HH").arg(dateText));
            }
            if (context.options.has("--separator")) {
                const QString separator = context.options.text("--separator");
                if (separator != QLatin1String(";") && separator != QLatin1String(","))
                    return context.wrongUse(Text::tr("--separator harus ';' atau ','"));
                // Only ";" or "," gets this far, so the first character is the whole separator.
                // Without --separator the request keeps its own default.
                request.separator = separator.front();
            }
            request.path = QFile::decodeName(context.options.bytes("--out"));
            // Whatever refusal objects to is reported as wrong use (status 2) rather than as a
            // failure.
            if (const QString problem = CsvExport::refusal(request); !problem.isEmpty())
                return context.wrongUse(problem);
            // The database path goes on as raw bytes, while the output path was decoded above.
            return ReportCommands::exportCsv(context.database(), request, context.out, context.err);
        },
    };
}

} // namespace Admin
