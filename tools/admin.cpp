/*
 * Command-line administration of the guard database. `run` does the work: it hands journal and
 * report commands to their own modules and `import-mdb` to `ImportMdb`, and handles `init` and
 * `add-guard` itself. `initDatabase` creates the file exclusively and then builds the tables on
 * it. `addGuard` hashes the password and stores the guard together with a journal entry. Both open
 * the named connection `AdminConnection` and remove it again before returning, so each command
 * starts with no connection left over. Passwords come through a `PasswordReader`, so a caller can
 * supply them without a terminal.
 */
#include "admin.h"

#include "importmdb.h"
#include "journalcommands.h"
#include "reportcommands.h"

#include "data/journal.h"
#include "data/module1.h"
#include "data/password.h"
#include "data/schema.h"
#include "data/statements.h"
#include "data/store.h"

#include <QFile>
#include <QSqlDatabase>
#include <QTextStream>

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

namespace {

// A named connection, so the admin work has its own connection; `closeConnection` removes it after
// each command.
const QString AdminConnection = QStringLiteral("jagawisma-admin");

const char* const Usage =
    "Usage:\n"
    "  jagawisma-admin init [--db PATH]\n"
    "      Creates the database file DBJgws.mdb beside the program (or at PATH) with its\n"
    "      five tables, readable and writable by its owner only. An existing file is never\n"
    "      touched.\n"
    "  jagawisma-admin add-guard --code CODE --name NAME --level LEVEL [--db PATH]\n"
    "      Adds a guard who may sign in. The password is asked twice on the terminal,\n"
    "      without echo, or read as one line from standard input when that is not a\n"
    "      terminal. Only a hash of it is stored.\n"
    "  jagawisma-admin import-mdb FILE.mdb [--db PATH] [--merge]\n"
    "      Brings the five tables of an Access (Jet) file across into a database made by\n"
    "      init, all or nothing. Passwords are stored as hashes. A row whose code comes twice,\n"
    "      or (with --merge) is already taken, is written to impor-ditolak.csv beside the\n"
    "      database instead. Without --merge a database whose tables hold rows is refused.\n"
    "%1"
    "%2"
    "  jagawisma-admin --help\n"
    "Exit status: 0 on success, 1 on any failure (the reason is written to standard error),\n"
    "2 on a malformed command line.\n";

// The two placeholders in `Usage` take the journal and report modules' own usage text, in that
// order.
QString usage() {
    return QString::fromUtf8(Usage).arg(QString::fromUtf8(JournalCommands::Usage),
                                        QString::fromUtf8(ReportCommands::Usage));
}

// Gives the native code, or "-" when there is none, then the database's text, falling back to the
// driver's when the database gave none.
QString engineText(const QSqlError& error) {
    return QStringLiteral("error %1: %2")
        .arg(error.nativeErrorCode().isEmpty() ? QStringLiteral("-") : error.nativeErrorCode(),
             error.databaseText().isEmpty() ? error.driverText() : error.databaseText());
}

void closeConnection() {
    if (QSqlDatabase::contains(AdminConnection)) {
        // `database(..., false)` does not open a closed connection, and the temporary handle is
        // gone before `removeDatabase`, so no copy is still in use when it is removed.
        QSqlDatabase::database(AdminConnection, false).close();
        QSqlDatabase::removeDatabase(AdminConnection);
    }
}

void write(std::FILE* stream, const QString& text) {
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stream);
    // Each write is flushed, so a prompt appears before input is read and output keeps the order
    // it was written in.
    std::fflush(stream);
}

bool readLine(std::FILE* in, QString& line) {
    QByteArray bytes;
    int c;
    while ((c = std::fgetc(in)) != EOF && c != '\n')
        bytes.append(static_cast<char>(c));
    // Only end of input with nothing read fails; an empty line gives true with an empty string,
    // and a last line without a newline still counts.
    if (c == EOF && bytes.isEmpty())
        return false;
    // A trailing carriage return from a CRLF line is dropped so it never becomes part of the
    // password.
    if (bytes.endsWith('\r'))
        bytes.chop(1);
    line = QString::fromLocal8Bit(bytes);
    return true;
}

bool readHidden(std::FILE* in, std::FILE* prompt, const char* question, QString& line) {
    write(prompt, QString::fromUtf8(question));
    termios saved{};
    const int fd = fileno(in);
    // Echo is switched off only when the input is a terminal; otherwise the line is read as it
    // comes.
    const bool haveTerminal = tcgetattr(fd, &saved) == 0;
    if (haveTerminal) {
        termios quiet = saved;
        quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        // `TCSAFLUSH` discards input typed before the switch, so keystrokes typed early are not
        // taken as the password.
        tcsetattr(fd, TCSAFLUSH, &quiet);
    }
    const bool ok = readLine(in, line);
    if (haveTerminal)
        tcsetattr(fd, TCSAFLUSH, &saved);
    write(prompt, QStringLiteral("\n"));
    return ok;
}

} // namespace

namespace Admin {

QString initDatabase(const QString& path) {
    const QByteArray native = QFile::encodeName(path);
    // O_EXCL: an existing file, or one that appears meanwhile, is never touched.
    const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        if (errno == EEXIST)
            return QStringLiteral("%1 exists already; it was left untouched").arg(path);
        return QStringLiteral("cannot create %1: %2")
            .arg(path, QString::fromLocal8Bit(std::strerror(errno)));
    }
    ::close(fd);
    // The file now exists and is empty; the schema is built on it through the named connection.
    QString failure;
    if (QSqlError error = Module1::openConnection(AdminConnection, path); error.isValid()) {
        failure = QStringLiteral("cannot open %1 (%2)").arg(path, engineText(error));
    } else {
        QSqlDatabase db = QSqlDatabase::database(AdminConnection, false);
        if (QSqlError error = Schema::create(db); error.isValid())
            failure = QStringLiteral("cannot create the tables (%1)").arg(engineText(error));
    }
    closeConnection();
    // Only a file this call created reaches here, since an existing one returned earlier, so a
    // half-built database is removed on failure.
    if (!failure.isEmpty())
        QFile::remove(path);
    return failure;
}

QString addGuard(const QString& path, const QString& code, const QString& name,
                 const QString& level, const QString& password) {
    // All checks and the hashing come before any connection is opened, so a refusal touches
    // nothing.
    if (code.isEmpty() || name.isEmpty() || level.isEmpty())
        return QStringLiteral("code, name and level must not be empty");
    if (password.isEmpty())
        return QStringLiteral("the password must not be empty");
    if (!QFile::exists(path))
        return QStringLiteral("%1 does not exist; run 'jagawisma-admin init' first").arg(path);
    const QString hashed = Password::hash(password);
    if (hashed.isEmpty())
        return QStringLiteral("the password could not be hashed");
    QString failure;
    if (QSqlError error = Module1::openConnection(AdminConnection, path); error.isValid()) {
        failure = QStringLiteral("cannot open %1 (%2)").arg(path, engineText(error));
    } else {
        const QSqlDatabase db = QSqlDatabase::database(AdminConnection, false);
        // The new guard and its journal entry are stored together or not at all.
        Journal::Change change(db, QStringLiteral("TBL_SATPAM"), code,
                               JournalCommands::adminGuard());
        Store::Outcome outcome;
        // Each step runs only if the one before succeeded: a failed begin skips the insert, and a
        // failed insert skips the commit.
        outcome.error = change.begin();
        if (outcome.ok())
            outcome = Store::execute(db, Statements::Satpam.insert, {code, name, hashed, level});
        if (outcome.ok())
            outcome.error = change.commit();
        // A taken code gets its own message naming it; any other error is reported with the
        // engine's code and text.
        if (Store::isDuplicateKey(outcome.error))
            failure = QStringLiteral("guard code %1 is already taken").arg(code);
        else if (!outcome.ok())
            failure = QStringLiteral("cannot add the guard (%1)").arg(engineText(outcome.error));
    }
    closeConnection();
    return failure;
}

PasswordReader terminalReader(std::FILE* in, std::FILE* prompt) {
    return [in, prompt](QString& password, QString& error) {
        // From a pipe or file one line is read with no confirmation; at a terminal the password is
        // asked twice without echo and both entries must match.
        if (!isatty(fileno(in))) {
            if (!readLine(in, password)) {
                error = QStringLiteral("no password on standard input");
                return false;
            }
            return true;
        }
        QString again;
        if (!readHidden(in, prompt, "Password: ", password) ||
            !readHidden(in, prompt, "Password again: ", again)) {
            error = QStringLiteral("no password given");
            return false;
        }
        if (password != again) {
            error = QStringLiteral("the two passwords differ");
            return false;
        }
        return true;
    };
}

int run(const QStringList& args, const QString& defaultPath, const PasswordReader& readPassword,
        std::FILE* out, std::FILE* err) {
    // Help is checked before any command. With no arguments the usage goes to standard error with
    // exit 2, and with `--help` or `-h` anywhere it goes to standard output with exit 0.
    if (args.isEmpty() || args.contains(QStringLiteral("--help")) ||
        args.contains(QStringLiteral("-h"))) {
        write(args.isEmpty() ? err : out, usage());
        return args.isEmpty() ? 2 : 0;
    }
    const QString command = args.first();
    // Journal and report commands parse their own arguments, including `--db`.
    if (JournalCommands::handles(command))
        return JournalCommands::run(args, defaultPath, out, err);
    if (ReportCommands::handles(command))
        return ReportCommands::run(args, defaultPath, out, err);
    QString path = defaultPath;
    if (command == QLatin1String("import-mdb")) {
        QString source;
        bool merge = false;
        // The first argument not starting with "--" is the source file. A second such argument, an
        // unknown option, or a `--db` with nothing after it all end with exit 2.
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
    QString code, name, level;
    bool haveCode = false, haveName = false, haveLevel = false;
    // Every remaining option takes the next argument as its value, and an option given twice keeps
    // the last value.
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString& option = args[i];
        if (i + 1 >= args.size()) {
            write(err, QStringLiteral("jagawisma-admin: %1 needs a value\n").arg(option));
            return 2;
        }
        const QString value = args[++i];
        if (option == QLatin1String("--db"))
            path = value;
        else if (option == QLatin1String("--code"))
            code = value, haveCode = true;
        else if (option == QLatin1String("--name"))
            name = value, haveName = true;
        else if (option == QLatin1String("--level"))
            level = value, haveLevel = true;
        else {
            write(err, QStringLiteral("jagawisma-admin: unknown option %1\n").arg(option));
            return 2;
        }
    }

    QString failure;
    if (command == QLatin1String("init")) {
        // `init` rejects the guard options even though they were parsed above.
        if (haveCode || haveName || haveLevel) {
            write(err, QStringLiteral("jagawisma-admin: init takes only --db\n"));
            return 2;
        }
        failure = initDatabase(path);
        if (failure.isEmpty())
            write(out, QStringLiteral("Created %1\n").arg(path));
    } else if (command == QLatin1String("add-guard")) {
        if (!haveCode || !haveName || !haveLevel) {
            write(err, QStringLiteral("jagawisma-admin: add-guard needs --code, --name and "
                                      "--level\n"));
            return 2;
        }
        // The file is checked before the password is asked, so a missing database is reported
        // without prompting.
        if (!QFile::exists(path)) {
            failure =
                QStringLiteral("%1 does not exist; run 'jagawisma-admin init' first").arg(path);
        } else {
            QString password;
            // A reader may fail without giving a reason, so a default reason is supplied.
            if (!readPassword(password, failure))
                failure = failure.isEmpty() ? QStringLiteral("no password given") : failure;
            else
                failure = addGuard(path, code, name, level, password);
        }
        if (failure.isEmpty())
            write(out, QStringLiteral("Guard %1 added\n").arg(code));
    } else {
        // An unknown command writes the message followed by the full usage.
        write(err, QStringLiteral("jagawisma-admin: unknown command %1\n%2").arg(command, usage()));
        return 2;
    }
    // Any failure text becomes exit 1, kept apart from the command-line errors that exit with 2.
    if (!failure.isEmpty()) {
        write(err, QStringLiteral("jagawisma-admin: %1\n").arg(failure));
        return 1;
    }
    return 0;
}

} // namespace Admin
