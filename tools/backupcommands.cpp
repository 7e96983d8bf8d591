/*
 * Runs the admin tool's backup, check and restore commands by handing the work to Backup and
 * IntegrityCheck and turning their results into lines on out, messages on err and an exit status
 * of 0 or 1. The helpers in the unnamed namespace share the formatting: row counts per table
 * indented by two spaces, warnings one per line, and failures prefixed with the tool's name.
 * Restore keeps a fixed order: first the source is checked, then confirmation is obtained, and
 * only then is the database replaced.
 */
#include "backupcommands.h"

#include "admincommand.h"

#include "data/backup.h"
#include "data/integritycheck.h"

#include <unistd.h>

namespace {

// The word to type before a restore replaces the database.
const QString ConfirmWord = QStringLiteral("PULIHKAN");

using Admin::Text;
using Admin::write;

QString line(const QString& text) {
    return text + QLatin1Char('\n');
}

// Only writes the message; each caller returns its own status of 1 after it.
void fail(std::FILE* err, const QString& text) {
    write(err, QStringLiteral("jagawisma-admin: %1\n").arg(text));
}

void writeRows(std::FILE* out, const IntegrityCheck::Report& report) {
    for (const auto& [table, rows] : report.rows)
        write(out, QStringLiteral("  ") + line(Text::tr("%1: %2 baris").arg(table).arg(rows)));
}

void writeWarnings(std::FILE* out, const IntegrityCheck::Report& report) {
    for (const QString& warning : report.warnings)
        write(out, line(Text::tr("peringatan: %1").arg(warning)));
}

// Reads bytes up to a newline or the end of input. It returns false only when input ends before
// any byte, so a last line without a newline still counts and an empty line gives true with empty
// text. Trimming drops surrounding blanks and a trailing carriage return before the text is
// compared with the confirm word.
bool readLine(std::FILE* in, QString& line) {
    QByteArray bytes;
    int c;
    while ((c = std::fgetc(in)) != EOF && c != '\n')
        bytes.append(static_cast<char>(c));
    if (c == EOF && bytes.isEmpty())
        return false;
    line = QString::fromLocal8Bit(bytes).trimmed();
    return true;
}

} // namespace

namespace BackupCommands {

int backup(const QString& database, const QString& destination, std::FILE* out, std::FILE* err) {
    const Backup::Result result = Backup::copy(database, destination);
    if (!result.ok()) {
        fail(err, Text::tr("cadangan gagal: %1").arg(result.error));
        return 1;
    }
    write(out, line(Text::tr("Cadangan selesai dan lolos pemeriksaan: %1").arg(result.path)));
    writeRows(out, result.report);
    if (!result.journalHead.isEmpty())
        write(out,
              QStringLiteral("  ") + line(Text::tr("kepala jurnal: %1").arg(result.journalHead)));
    writeWarnings(out, result.report);
    return 0;
}

int check(const QString& database, std::FILE* out, std::FILE* err) {
    const IntegrityCheck::Report report = IntegrityCheck::check(database);
    for (const QString& fault : report.faults)
        write(out, line(Text::tr("rusak: %1").arg(fault)));
    writeWarnings(out, report);
    // The count adds faults and warnings, so 2 faults and 1 warning report 3 findings; row counts
    // are printed only when all is well.
    if (!report.allWell()) {
        fail(err, Text::tr("%1: %2 temuan")
                      .arg(database)
                      .arg(report.faults.size() + report.warnings.size()));
        return 1;
    }
    write(out, line(Text::tr("Semua baik: %1").arg(database)));
    writeRows(out, report);
    return 0;
}

int restore(const QString& source, const QString& database, bool yes, std::FILE* in, std::FILE* out,
            std::FILE* err, const QDateTime& now) {
    // A bad source is refused before anyone is asked anything.
    const IntegrityCheck::Report sourceReport = Backup::checkSource(source);
    if (!sourceReport.sound()) {
        for (const QString& fault : sourceReport.faults)
            write(err, line(Text::tr("rusak: %1").arg(fault)));
        fail(err, Text::tr("%1 tidak lolos pemeriksaan; tidak ada yang diganti").arg(source));
        return 1;
    }
    if (!yes) {
        // Without a terminal there is no one to answer, so piped or redirected input is refused
        // rather than read as the answer.
        if (!isatty(fileno(in))) {
            fail(err, Text::tr("pemulihan perlu konfirmasi: jalankan di terminal atau beri "
                               "--yes; tidak ada yang diganti"));
            return 1;
        }
        write(err, Text::tr("Data di %1 akan diganti dengan isi %2.\nKetik %3 untuk "
                            "melanjutkan: ")
                       .arg(database, source, ConfirmWord));
        QString answer;
        // The answer must equal the confirm word exactly, case included, and the end of input
        // counts as a refusal.
        if (!readLine(in, answer) || answer != ConfirmWord) {
            fail(err, Text::tr("dibatalkan; tidak ada yang diganti"));
            return 1;
        }
    }
    const Backup::RestoreResult result = Backup::restore(source, database, now);
    // Printed before the ok check, so the place of the previous file is reported even when the
    // restore fails.
    if (!result.kept.isEmpty())
        write(out, line(Text::tr("Berkas sebelumnya disimpan: %1").arg(result.kept)));
    if (!result.ok()) {
        fail(err, result.error);
        return 1;
    }
    write(out, line(Text::tr("Dipulihkan dari %1 ke %2").arg(source, database)));
    writeRows(out, result.report);
    writeWarnings(out, result.report);
    return 0;
}

} // namespace BackupCommands
