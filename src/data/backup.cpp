#include "backup.h"

#include "journalfile.h"
#include "sql.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <sqlite3.h>

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

constexpr int BusyTimeoutMs = 10000;
// How long a copy keeps trying while other programs hold the file locked.
constexpr int LockPatienceMs = 60000;

// The copy under construction is no live database: no journal beside it on a full disk.
constexpr Sql NoJournal{"PRAGMA journal_mode = OFF"};
// The pages of a file in write-ahead mode (the program's, while it runs) say so in their
// header, and a copy of them would be too; a copy is a plain file in rollback mode, which
// any tool and any read-only medium can open alone. On the live file after a restore the
// switch only goes through when no program is on it; the program switches back itself when
// it ends.
constexpr Sql RollbackMode{"PRAGMA journal_mode = DELETE"};

// The write-ahead log and its index beside a database file.
const QString LogSuffix = QStringLiteral("-wal");
const QString IndexSuffix = QStringLiteral("-shm");

QString systemText(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

QString engineText(sqlite3* db) {
    return QStringLiteral("galat %1: %2")
        .arg(sqlite3_extended_errcode(db))
        .arg(QString::fromUtf8(sqlite3_errmsg(db)));
}

QByteArray native(const QString& path) {
    return QFile::encodeName(path);
}

// A connection that closes itself.
class Connection {
public:
    Connection() = default;
    ~Connection() { sqlite3_close(db_); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Opens an existing file only; never creates one.
    bool open(const QString& path, bool writable, QString& error) {
        const int flags = writable ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY;
        if (sqlite3_open_v2(native(path).constData(), &db_, flags, nullptr) != SQLITE_OK) {
            error = db_ ? engineText(db_) : QStringLiteral("kehabisan memori");
            return false;
        }
        sqlite3_busy_timeout(db_, BusyTimeoutMs);
        return true;
    }
    sqlite3* get() const { return db_; }

private:
    sqlite3* db_ = nullptr;
};

// Copies every page of from into to in one step, so the copy is one moment of from: the
// engine holds from's read lock for the whole step.
bool copyPages(sqlite3* from, sqlite3* to, QString& error) {
    sqlite3_backup* backup = sqlite3_backup_init(to, "main", from, "main");
    if (!backup) {
        error = engineText(to);
        return false;
    }
    int step;
    int waited = 0;
    while ((step = sqlite3_backup_step(backup, -1)) == SQLITE_BUSY || step == SQLITE_LOCKED) {
        if (waited >= LockPatienceMs)
            break;
        sqlite3_sleep(100);
        waited += 100;
    }
    sqlite3_backup_finish(backup);
    if (step != SQLITE_DONE) {
        // The error is on whichever side failed; the destination's is set by finish.
        error = sqlite3_errcode(to) != SQLITE_OK ? engineText(to) : engineText(from);
        if (step == SQLITE_BUSY || step == SQLITE_LOCKED)
            error = QStringLiteral("berkas masih dikunci program lain (%1)").arg(error);
        return false;
    }
    return true;
}

// A new empty file beside finalPath under a name nobody else uses, mode 0600.
QString makeTemporary(const QString& finalPath, QString& error) {
    const QFileInfo info(finalPath);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString name =
            QStringLiteral(".%1.sementara-%2")
                .arg(info.fileName())
                .arg(QRandomGenerator::global()->generate64(), 16, 16, QLatin1Char('0'));
        const QString path = info.dir().filePath(name);
        const int fd = ::open(native(path).constData(),
                              O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0) {
            ::close(fd);
            return path;
        }
        if (errno != EEXIST) {
            error = QStringLiteral("tidak dapat menulis di %1: %2")
                        .arg(info.absolutePath(), systemText(errno));
            return {};
        }
    }
    error = QStringLiteral("tidak dapat membuat nama sementara di %1").arg(info.absolutePath());
    return {};
}

void removeTemporary(const QString& path) {
    ::unlink(native(path).constData());
    ::unlink(native(path + QStringLiteral("-journal")).constData());
    ::unlink(native(path + LogSuffix).constData());
    ::unlink(native(path + IndexSuffix).constData());
}

bool rollbackMode(sqlite3* db, QString& error) {
    char* message = nullptr;
    if (sqlite3_exec(db, RollbackMode.text(), nullptr, nullptr, &message) == SQLITE_OK)
        return true;
    error = QStringLiteral("galat %1: %2")
                .arg(sqlite3_extended_errcode(db))
                .arg(QString::fromUtf8(message ? message : sqlite3_errmsg(db)));
    sqlite3_free(message);
    return false;
}

bool syncPath(const QString& path, bool directory, QString& error) {
    const int fd = ::open(native(path).constData(),
                          (directory ? O_RDONLY | O_DIRECTORY : O_RDONLY) | O_CLOEXEC);
    if (fd < 0) {
        error = QStringLiteral("tidak dapat membuka %1: %2").arg(path, systemText(errno));
        return false;
    }
    // A folder on some filesystems cannot be synced; the file itself must be.
    const bool ok = ::fsync(fd) == 0 || (directory && (errno == EINVAL || errno == EROFS));
    if (!ok)
        error = QStringLiteral("tidak dapat menyimpan %1 ke disk: %2").arg(path, systemText(errno));
    ::close(fd);
    return ok;
}

// Gives temporary its final name; never replaces a file already there unless replace.
bool moveIntoPlace(const QString& temporary, const QString& finalPath, bool replace,
                   QString& error) {
    const QByteArray from = native(temporary), to = native(finalPath);
    int result;
    if (replace) {
        result = ::rename(from.constData(), to.constData());
    } else {
        result =
            ::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE);
        if (result != 0 && (errno == EINVAL || errno == ENOSYS)) {
            // A filesystem without the no-replace rename: a link fails the same way on an
            // existing name; without links (FAT sticks) a last look, then the rename.
            result = ::link(from.constData(), to.constData());
            if (result == 0)
                ::unlink(from.constData());
            else if (errno == EPERM || errno == ENOTSUP || errno == EOPNOTSUPP) {
                struct stat existing {};
                if (::lstat(to.constData(), &existing) == 0)
                    errno = EEXIST, result = -1;
                else
                    result = ::rename(from.constData(), to.constData());
            }
        }
    }
    if (result != 0) {
        error =
            errno == EEXIST
                ? QStringLiteral("%1 sudah ada; berkas itu tidak ditimpa").arg(finalPath)
                : QStringLiteral("tidak dapat menamai %1: %2").arg(finalPath, systemText(errno));
        return false;
    }
    QString ignored;
    syncPath(QFileInfo(finalPath).absolutePath(), true, ignored);
    return true;
}

// Once the journal exists: its head in the copy, for the report of a backup.
QString journalHeadOf(const QString& copyPath) {
    return JournalFile::head(copyPath);
}

// The pages of an open database into a new checked file at finalPath (or, with replace,
// over it, and then without the log of the file it replaces: a log left beside the new file
// would be read into it at its next opening, and ruin it). A copy that fails what is
// required is thrown away.
Backup::Result writeCopy(sqlite3* from, const QString& finalPath, bool replace,
                         Backup::Require require) {
    using Backup::Require;
    Backup::Result result;
    result.path = finalPath;
    const QString temporary = makeTemporary(finalPath, result.error);
    if (temporary.isEmpty())
        return result;
    {
        Connection to;
        if (!to.open(temporary, true, result.error)) {
            result.error =
                QStringLiteral("tidak dapat membuka salinan %1: %2").arg(temporary, result.error);
        } else {
            sqlite3_exec(to.get(), NoJournal.text(), nullptr, nullptr, nullptr);
            if (!copyPages(from, to.get(), result.error) || !rollbackMode(to.get(), result.error))
                result.error = QStringLiteral("penyalinan gagal: %1").arg(result.error);
        }
    }
    if (result.ok() && syncPath(temporary, false, result.error)) {
        result.report = IntegrityCheck::check(temporary);
        const bool passes =
            require == Require::Nothing ||
            (require == Require::Intact ? result.report.intact : result.report.sound());
        if (!passes)
            result.error = QStringLiteral("salinan tidak lolos pemeriksaan: %1")
                               .arg(result.report.faults.join(QStringLiteral("; ")));
    }
    if (result.ok()) {
        result.journalHead = journalHeadOf(temporary);
        ::chmod(native(temporary).constData(), 0600);
        if (replace) {
            ::unlink(native(finalPath + LogSuffix).constData());
            ::unlink(native(finalPath + IndexSuffix).constData());
        }
        moveIntoPlace(temporary, finalPath, replace, result.error);
    }
    if (!result.ok())
        removeTemporary(temporary);
    return result;
}

// The file's bytes as they are, for a file the engine cannot read (kept before a restore).
Backup::Result copyBytes(const QString& source, const QString& finalPath) {
    Backup::Result result;
    result.path = finalPath;
    const QString temporary = makeTemporary(finalPath, result.error);
    if (temporary.isEmpty())
        return result;
    QFile in(source), out(temporary);
    if (!in.open(QIODevice::ReadOnly))
        result.error = QStringLiteral("tidak dapat membaca %1: %2").arg(source, in.errorString());
    else if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        result.error =
            QStringLiteral("tidak dapat menulis %1: %2").arg(temporary, out.errorString());
    while (result.ok() && !in.atEnd()) {
        const QByteArray piece = in.read(1 << 20);
        if (piece.isEmpty() && in.error() != QFileDevice::NoError)
            result.error =
                QStringLiteral("tidak dapat membaca %1: %2").arg(source, in.errorString());
        else if (out.write(piece) != piece.size() || !out.flush())
            result.error =
                QStringLiteral("tidak dapat menulis %1: %2").arg(temporary, out.errorString());
    }
    out.close();
    if (result.ok() && syncPath(temporary, false, result.error))
        moveIntoPlace(temporary, finalPath, false, result.error);
    if (!result.ok())
        removeTemporary(temporary);
    return result;
}

bool makeFolder(const QString& folder, QString& error) {
    if (::mkdir(native(folder).constData(), 0700) == 0 || errno == EEXIST) {
        if (QFileInfo(folder).isDir())
            return true;
        error = QStringLiteral("%1 bukan folder").arg(folder);
        return false;
    }
    error = QStringLiteral("tidak dapat membuat folder %1: %2").arg(folder, systemText(errno));
    return false;
}

const QRegularExpression& dailyName() {
    static const QRegularExpression name(QStringLiteral("^DBJgws-\\d{4}-\\d{2}-\\d{2}\\.mdb$"));
    return name;
}

} // namespace

namespace Backup {

Result copy(const QString& source, const QString& destination, Require require) {
    Result result;
    QString target = destination;
    if (QFileInfo(destination).isDir())
        target = QDir(destination)
                     .filePath(QStringLiteral("DBJgws-%1.mdb")
                                   .arg(QDateTime::currentDateTime().toString(
                                       QStringLiteral("yyyyMMdd-HHmmss"))));
    if (!IntegrityCheck::looksLikeDatabase(source, result.error))
        return result;
    if (QFileInfo::exists(target)) {
        result.error = QStringLiteral("%1 sudah ada; berkas itu tidak ditimpa").arg(target);
        return result;
    }
    Connection from;
    // Writable so that a save cut short by a crash is rolled back before copying.
    if (!from.open(source, true, result.error)) {
        result.error = QStringLiteral("tidak dapat membuka %1: %2").arg(source, result.error);
        return result;
    }
    return writeCopy(from.get(), target, false, require);
}

IntegrityCheck::Report checkSource(const QString& source) {
    return IntegrityCheck::check(source);
}

RestoreResult restore(const QString& source, const QString& target, const QDateTime& now) {
    RestoreResult result;
    result.source = checkSource(source);
    if (!result.source.sound()) {
        result.error = QStringLiteral("%1 tidak dapat dipulihkan: %2")
                           .arg(source, result.source.faults.join(QStringLiteral("; ")));
        return result;
    }
    Connection from;
    if (!from.open(source, false, result.error)) {
        result.error = QStringLiteral("tidak dapat membuka %1: %2").arg(source, result.error);
        return result;
    }
    const bool targetExists = QFileInfo::exists(target);
    if (!targetExists) {
        // A new PC: the copy simply becomes the database.
        const Result written = writeCopy(from.get(), target, false, Require::Sound);
        result.error = written.error;
        result.report = written.report;
        return result;
    }

    QString error;
    const QString folder = folderBeside(target);
    if (!makeFolder(folder, result.error))
        return result;
    const QString kept =
        QDir(folder).filePath(QStringLiteral("DBJgws-sebelum-pulih-%1.mdb")
                                  .arg(now.toString(QStringLiteral("yyyyMMdd-HHmmss"))));
    {
        // The file as it is, even when damaged (which is why one restores): through the
        // engine when it can read it, else byte for byte.
        Connection current;
        Result keptCopy;
        if (current.open(target, true, keptCopy.error))
            keptCopy = writeCopy(current.get(), kept, false, Require::Nothing);
        if (!keptCopy.ok() && !QFileInfo::exists(kept)) {
            keptCopy = copyBytes(target, kept);
            // Its log too, under the kept copy's name, so the two open together as they were.
            if (keptCopy.ok() && QFileInfo::exists(target + LogSuffix))
                copyBytes(target + LogSuffix, kept + LogSuffix);
        }
        if (!keptCopy.ok()) {
            result.error = QStringLiteral("berkas sekarang tidak dapat disimpan dulu, jadi tidak "
                                          "ada yang diganti: %1")
                               .arg(keptCopy.error);
            return result;
        }
        result.kept = kept;
    }

    // Into the live file, pages and all, under the engine's locks: a program that has it
    // open sees the restored data at its next statement.
    Connection to;
    bool inPlace = to.open(target, true, error) && copyPages(from.get(), to.get(), error);
    if (!inPlace) {
        const int code = to.get() ? sqlite3_errcode(to.get()) : SQLITE_CANTOPEN;
        if (code == SQLITE_NOTADB || code == SQLITE_CORRUPT) {
            // The engine will not write into a file it cannot read: a whole new file instead.
            const Result written = writeCopy(from.get(), target, true, Require::Sound);
            if (!written.ok()) {
                result.error = QStringLiteral("pemulihan gagal: %1").arg(written.error);
                return result;
            }
        } else {
            result.error =
                QStringLiteral("pemulihan gagal, berkas tetap seperti semula: %1").arg(error);
            return result;
        }
    }
    if (inPlace) {
        QString ignored;
        sqlite3_busy_timeout(to.get(), 0);
        rollbackMode(to.get(), ignored);
    }
    ::chmod(native(target).constData(), 0600);
    result.report = IntegrityCheck::check(target);
    if (!result.report.sound())
        result.error = QStringLiteral("berkas yang dipulihkan tidak lolos pemeriksaan: %1")
                           .arg(result.report.faults.join(QStringLiteral("; ")));
    return result;
}

QString folderBeside(const QString& database) {
    return QFileInfo(database).dir().filePath(QStringLiteral("cadangan"));
}

Result daily(const QString& database, const QDate& today, int keep, bool* made) {
    if (made)
        *made = false;
    Result result;
    const QString folder = folderBeside(database);
    if (!makeFolder(folder, result.error))
        return result;
    const QString path = QDir(folder).filePath(
        QStringLiteral("DBJgws-%1.mdb").arg(today.toString(QStringLiteral("yyyy-MM-dd"))));
    result.path = path;
    if (!QFileInfo::exists(path)) {
        // The site's data is kept even when its tables are not quite the program's own.
        result = copy(database, path, Require::Intact);
        if (!result.ok())
            return result;
        if (made)
            *made = true;
    }
    // Names sort by date.
    QStringList dailies = QDir(folder).entryList(QDir::Files, QDir::Name);
    dailies = dailies.filter(dailyName());
    for (qsizetype i = 0; i + keep < dailies.size(); ++i)
        QFile::remove(QDir(folder).filePath(dailies[i]));
    return result;
}

} // namespace Backup
