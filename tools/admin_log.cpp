/*
 * Defines the log command. Its handler checks --table against a fixed list of five table names and
 * parses --from and --to as yyyy-MM-dd dates. It then passes these together with --guard to
 * JournalCommands::log, which prints the entries and returns the status. A bad table or date
 * returns status 2 before the journal is read.
 */
#include "admincommands.h"
#include "journalcommands.h"

namespace Admin {

namespace {

// The only accepted --table values. The error message also prints this list, space-separated.
const QStringList Tables{"TBL_SATPAM", "TBL_PETUGAS", "TBL_POS2", "TBL_POS3", "TBL_PESAN"};

} // namespace

Command logCommand() {
    return {
        "log",
        QT_TRANSLATE_NOOP(
            "Admin",
            "Mencetak entri jurnal. Setiap entri: urutan, waktu setempat, stasiun, satpam, aksi, "
            "tabel, kunci, dan baris sebelum serta sesudahnya (tanpa kata sandi)."),
        {
            {"--table", QT_TRANSLATE_NOOP("Admin", "TABEL"),
             QT_TRANSLATE_NOOP("Admin", "Hanya entri tabel ini (TBL_SATPAM, TBL_PETUGAS, TBL_POS2, "
                                        "TBL_POS3 atau TBL_PESAN).")},
            {"--from", QT_TRANSLATE_NOOP("Admin", "TTTT-BB-HH"),
             QT_TRANSLATE_NOOP("Admin", "Sejak hari ini (waktu setempat, termasuk).")},
            {"--to", QT_TRANSLATE_NOOP("Admin", "TTTT-BB-HH"),
             QT_TRANSLATE_NOOP("Admin", "Sampai hari ini (waktu setempat, termasuk).")},
            {"--guard", QT_TRANSLATE_NOOP("Admin", "KODE"),
             QT_TRANSLATE_NOOP("Admin",
                               "Hanya entri satpam ini, juga percobaan masuk yang gagal.")},
            DatabaseOption,
        },
        [](const Context& context) {
            // Empty when --table is absent. The check below applies only when the option was
            // given, and it is case-sensitive, so tbl_satpam is refused.
            const QString table = context.options.text("--table");
            if (context.options.has("--table") && !Tables.contains(table))
                return context.wrongUse(Text::tr("tabel %1 tidak dikenal (salah satu dari %2)")
                                            .arg(table, Tables.join(QLatin1Char(' '))));
            // An end whose option is absent stays a null QDate.
            QDate days[2];
            // Index 0 fills days[0] (from) and index 1 fills days[1] (to), so the names and the
            // dates stay paired.
            const char* const ends[2] = {"--from", "--to"};
            for (int i = 0; i < 2; ++i) {
                if (!context.options.has(ends[i]))
                    continue;
                const QString text = context.options.text(ends[i]);
                days[i] = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
                // An impossible day such as 2024-02-30 is invalid and returns status 2. The
                // message names the option it came from.
                if (!days[i].isValid())
                    return context.wrongUse(Text::tr("%1 memerlukan tanggal TTTT-BB-HH, bukan %2")
                                                .arg(QLatin1String(ends[i]), text));
            }
            // Without --guard, text returns an empty string.
            return JournalCommands::log(context.database(), table, days[0], days[1],
                                        context.options.text("--guard"), context.out, context.err);
        },
    };
}

} // namespace Admin
