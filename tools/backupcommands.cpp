#include "backupcommands.h"

#include "data/backup.h"
#include "data/integritycheck.h"

#include <unistd.h>

namespace {

// The word to type before a restore replaces the database.
const QString ConfirmWord = QStringLiteral("PULIHKAN");

void write(std::FILE* stream, const QString& text) {
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stream);
    std::fflush(stream);
}

void fail(std::FILE* err, const QString& text) {
    write(err, QStringLiteral("jagawisma-admin: %1\n").arg(text));
}

void writeRows(std::FILE* out, const IntegrityCheck::Report& report) {
    for (const auto& [table, rows] : report.rows)
        write(out, QStringLiteral("  %1: %2 baris\n").arg(table).arg(rows));
}

void writeWarnings(std::FILE* out, const IntegrityCheck::Report& report) {
    for (const QString& warning : report.warnings)
        write(out, QStringLiteral("peringatan: %1\n").arg(warning));
}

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

const char* usage() {
    return "  jagawisma-admin backup [--db PATH] DEST\n"
           "      Writes a checked copy of the database to DEST (a file, or a folder to put\n"
           "      DBJgws-YYYYMMDD-HHMMSS.mdb in), while the program may be in use. An existing\n"
           "      file is never replaced. Prints the rows of each table.\n"
           "  jagawisma-admin check [--db PATH]\n"
           "      Checks the database file: the engine's integrity check, the tables, their\n"
           "      columns and keys, the row counts, and guards who cannot sign in. One line\n"
           "      per finding; exit status 0 only when all is well.\n"
           "  jagawisma-admin restore SRC [--db PATH] [--yes]\n"
           "      Replaces the database's data with the copy SRC, which must pass the check.\n"
           "      The file as it was is kept as cadangan/DBJgws-sebelum-pulih-*.mdb beside\n"
           "      it. Asks to type PULIHKAN on a terminal; elsewhere needs --yes.\n";
}

int backup(const QString& database, const QString& destination, std::FILE* out, std::FILE* err) {
    const Backup::Result result = Backup::copy(database, destination);
    if (!result.ok()) {
        fail(err, QStringLiteral("cadangan gagal: %1").arg(result.error));
        return 1;
    }
    write(out, QStringLiteral("Cadangan selesai dan lolos pemeriksaan: %1\n").arg(result.path));
    writeRows(out, result.report);
    if (!result.journalHead.isEmpty())
        write(out, QStringLiteral("  kepala jurnal: %1\n").arg(result.journalHead));
    writeWarnings(out, result.report);
    return 0;
}

int check(const QString& database, std::FILE* out, std::FILE* err) {
    const IntegrityCheck::Report report = IntegrityCheck::check(database);
    for (const QString& fault : report.faults)
        write(out, QStringLiteral("rusak: %1\n").arg(fault));
    writeWarnings(out, report);
    if (!report.allWell()) {
        fail(err, QStringLiteral("%1: %2 temuan")
                      .arg(database)
                      .arg(report.faults.size() + report.warnings.size()));
        return 1;
    }
    write(out, QStringLiteral("Semua baik: %1\n").arg(database));
    writeRows(out, report);
    return 0;
}

int restore(const QString& source, const QString& database, bool yes, std::FILE* in, std::FILE* out,
            std::FILE* err, const QDateTime& now) {
    // A bad source is refused before anyone is asked anything.
    const IntegrityCheck::Report sourceReport = Backup::checkSource(source);
    if (!sourceReport.sound()) {
        for (const QString& fault : sourceReport.faults)
            write(err, QStringLiteral("rusak: %1\n").arg(fault));
        fail(err, QStringLiteral("%1 tidak lolos pemeriksaan; tidak ada yang diganti").arg(source));
        return 1;
    }
    if (!yes) {
        if (!isatty(fileno(in))) {
            fail(err, QStringLiteral("pemulihan perlu konfirmasi: jalankan di terminal atau beri "
                                     "--yes; tidak ada yang diganti"));
            return 1;
        }
        write(err, QStringLiteral("Data di %1 akan diganti dengan isi %2.\nKetik %3 untuk "
                                  "melanjutkan: ")
                       .arg(database, source, ConfirmWord));
        QString answer;
        if (!readLine(in, answer) || answer != ConfirmWord) {
            fail(err, QStringLiteral("dibatalkan; tidak ada yang diganti"));
            return 1;
        }
    }
    const Backup::RestoreResult result = Backup::restore(source, database, now);
    if (!result.kept.isEmpty())
        write(out, QStringLiteral("Berkas sebelumnya disimpan: %1\n").arg(result.kept));
    if (!result.ok()) {
        fail(err, result.error);
        return 1;
    }
    write(out, QStringLiteral("Dipulihkan dari %1 ke %2\n").arg(source, database));
    writeRows(out, result.report);
    writeWarnings(out, result.report);
    return 0;
}

int run(const QStringList& args, const QString& defaultPath, std::FILE* in, std::FILE* out,
        std::FILE* err) {
    if (args.isEmpty())
        return -1;
    const QString command = args.first();
    const bool isBackup = command == QLatin1String("backup");
    const bool isCheck = command == QLatin1String("check");
    const bool isRestore = command == QLatin1String("restore");
    if (!isBackup && !isCheck && !isRestore)
        return -1;

    QString database = defaultPath;
    bool yes = false;
    bool optionsDone = false;
    QStringList positional;
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString& arg = args[i];
        if (optionsDone || !arg.startsWith(QLatin1Char('-')) || arg == QLatin1String("-")) {
            positional << arg;
        } else if (arg == QLatin1String("--")) {
            optionsDone = true;
        } else if (arg == QLatin1String("--db")) {
            if (i + 1 >= args.size()) {
                fail(err, QStringLiteral("--db needs a value"));
                return 2;
            }
            database = args[++i];
        } else if (arg == QLatin1String("--yes") && isRestore) {
            yes = true;
        } else {
            fail(err, QStringLiteral("unknown option %1 for %2").arg(arg, command));
            return 2;
        }
    }
    const qsizetype wanted = isCheck ? 0 : 1;
    if (positional.size() != wanted) {
        fail(err, isCheck ? QStringLiteral("check takes only --db")
                          : QStringLiteral("%1 needs one file: %2")
                                .arg(command,
                                     isBackup ? QStringLiteral("DEST") : QStringLiteral("SRC")));
        return 2;
    }
    if (isBackup)
        return backup(database, positional.first(), out, err);
    if (isCheck)
        return check(database, out, err);
    return restore(positional.first(), database, yes, in, out, err);
}

} // namespace BackupCommands
