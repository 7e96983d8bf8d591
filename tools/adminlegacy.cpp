/*
 * Runs the commands that still parse their own arguments. Each argument is decoded to text in the
 * file system's encoding. The arguments are offered first to the backup commands, then to the
 * journal and report commands, and last to import-mdb, which is read here. -1 means none of them
 * took the arguments.
 */
#include "adminlegacy.h"

#include "admincommand.h"
#include "backupcommands.h"
#include "importmdb.h"
#include "journalcommands.h"
#include "reportcommands.h"

#include <QFile>
#include <QStringList>

namespace Admin {

int runLegacy(const QList<QByteArray>& bytes, const QByteArray& defaultDatabase, std::FILE* out,
              std::FILE* err) {
    QStringList args;
    for (const QByteArray& arg : bytes)
        args.append(QFile::decodeName(arg));
    const QString defaultPath = QFile::decodeName(defaultDatabase);
    // A negative status means the backup commands did not take the arguments, so the others are
    // tried.
    if (const int status = BackupCommands::run(args, defaultPath, stdin, out, err); status >= 0)
        return status;
    const QString command = args.first();
    if (JournalCommands::handles(command))
        return JournalCommands::run(args, defaultPath, out, err);
    if (ReportCommands::handles(command))
        return ReportCommands::run(args, defaultPath, out, err);
    if (command != QLatin1String("import-mdb"))
        return -1;
    QString path = defaultPath, source;
    bool merge = false;
    // --merge may come anywhere, and the first argument not starting with "--" is the source. A
    // second such argument, an unknown option, or a --db without a value fails with status 2.
    // Example: "import-mdb a.mdb --db x.mdb" gives source a.mdb and path x.mdb.
    for (qsizetype i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--merge")) {
            merge = true;
        } else if (args[i] == QLatin1String("--db") && i + 1 < args.size()) {
            path = args[++i];
        } else if (source.isEmpty() && !args[i].startsWith(QLatin1String("--"))) {
            source = args[i];
        } else {
            write(err, QStringLiteral("jagawisma-admin: %1 tidak dikenal\n").arg(args[i]));
            return 2;
        }
    }
    if (source.isEmpty()) {
        write(err, QStringLiteral("jagawisma-admin: import-mdb perlu berkas .mdb\n"));
        return 2;
    }
    return ImportMdb::run(source, path, merge, out, err);
}

} // namespace Admin
