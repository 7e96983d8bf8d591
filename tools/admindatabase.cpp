/*
 * Makes and changes the SQLite database file from outside the running program. createDatabase
 * builds the tables in an in-memory database and serializes them to bytes. It writes those bytes
 * through a descriptor opened relative to the folder's own descriptor, then checks that the name
 * still leads to that file. addGuardTo opens an existing file through a percent-escaped URI, turns
 * on full synchronous writes, and stores the guard together with its journal entry. Each opens a
 * named Qt connection and drops it before returning, so the same name can be added again on the
 * next call.
 */
#include "admindatabase.h"
#include "openedfile.h"

#include "admincommand.h"

#include "journalcommands.h"

#include "data/journal.h"
#include "data/password.h"
#include "data/schema.h"
#include "data/sql.h"
#include "data/statements.h"
#include "data/store.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlQuery>

#include <sqlite3.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Admin {

namespace {

const QString ImageConnection = QStringLiteral("jagawisma-admin-image");
const QString FileConnection = QStringLiteral("jagawisma-admin");

// The same settings as the program's own connections (see Module1).
constexpr Sql DurableWrites{"PRAGMA synchronous = FULL"};
// Passed as QSQLITE_BUSY_TIMEOUT: a file locked by another connection is waited on for up to 3
// seconds before the statement fails.
constexpr int BusyTimeoutMs = 3000;

const char* const SharedGroup = "jagawisma";

QString systemError(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// Qt expects no QSqlDatabase or QSqlQuery of the connection to be alive at removeDatabase, which
// is why callers hold theirs in an inner block and call this after it.
void dropConnection(const QString& name) {
    if (QSqlDatabase::contains(name)) {
        QSqlDatabase::database(name, false).close();
        QSqlDatabase::removeDatabase(name);
    }
}

// Examples: "a/b/c.mdb" gives "a/b", "/c.mdb" gives "/", and "c.mdb" gives ".".
QByteArray folderOf(const QByteArray& path) {
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0)
        return QByteArrayLiteral(".");
    return slash == 0 ? QByteArrayLiteral("/") : path.left(slash);
}

// The database as the bytes of a file: built in memory, so no path is involved.
QString buildImage(QByteArray& image) {
    QString failure;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), ImageConnection);
        db.setDatabaseName(QStringLiteral(":memory:"));
        if (!db.open()) {
            failure = Text::tr("basis data sementara tidak dapat dibuka (%1)")
                          .arg(engineText(db.lastError()));
        } else if (QSqlError error = Schema::create(db); error.isValid()) {
            failure = Text::tr("tabel tidak dapat dibuat (%1)").arg(engineText(error));
        } else {
            // The QSQLITE driver's handle is a QVariant holding the sqlite3 pointer; data() points
            // at that pointer, hence the extra dereference.
            auto* handle = *static_cast<sqlite3* const*>(db.driver()->handle().data());
            sqlite3_int64 size = 0;
            // Flags 0 make SQLite allocate a fresh copy of the whole database. A null result is an
            // allocation failure, reported as ENOMEM. The copy is duplicated into image and then
            // freed; sqlite3_free of null does nothing.
            unsigned char* bytes = sqlite3_serialize(handle, "main", &size, 0);
            if (!bytes)
                failure = Text::tr("tabel tidak dapat dibuat (%1)").arg(systemError(ENOMEM));
            else
                image = QByteArray(reinterpret_cast<const char*>(bytes), qsizetype(size));
            sqlite3_free(bytes);
        }
    }
    dropConnection(ImageConnection);
    return failure;
}

// write may store fewer bytes than asked, so it loops until every byte is written. A call
// interrupted by a signal is retried, and any other error or a zero-byte write gives false.
bool writeAll(int fd, const QByteArray& bytes) {
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

// A setgid folder of the shared group: its files are for the group's members too.
bool sharedFolder(const struct stat& folder) {
    // Both must hold: the setgid bit, and the folder's group id equal to the jagawisma group's. If
    // that group does not exist, the result is false.
    if (!(folder.st_mode & S_ISGID))
        return false;
    const group* shared = ::getgrnam(SharedGroup);
    return shared && shared->gr_gid == folder.st_gid;
}

// The connection URI from the path's bytes: percent-escaped, so that bytes that are not
// UTF-8 reach SQLite as they are. mode=rw: a missing file is an error, never a new file.
QString uriFor(const QByteArray& path) {
    // Example: "/data/a b.mdb" becomes "file:/data/a%20b.mdb?mode=rw"; "/" is kept unescaped so
    // the path keeps its folders.
    return QStringLiteral("file:") + QString::fromLatin1(path.toPercentEncoding("/")) +
           QStringLiteral("?mode=rw");
}

} // namespace

QByteArray programDatabase() {
    QByteArray program(4096, '\0');
    const ssize_t n = ::readlink("/proc/self/exe", program.data(), size_t(program.size()));
    // A failure, or a result that fills the whole 4096-byte buffer and might have been cut short,
    // gives an empty path.
    if (n <= 0 || n >= program.size())
        return {};
    program.truncate(n);
    return folderOf(program) + QByteArrayLiteral("/DBJgws.mdb");
}

QByteArray packageLinkTarget(const QByteArray& path) {
    struct stat link {};
    // Only a symbolic link owned by root counts; anything else, or a path that cannot be examined,
    // is returned unchanged.
    if (::lstat(path.constData(), &link) != 0 || !S_ISLNK(link.st_mode) || link.st_uid != 0)
        return path;
    const QByteArray folder = folderOf(path);
    struct stat info {};
    // The folder must be root's and not writable by group or others, so no other user could have
    // put the link there.
    if (::stat(folder.constData(), &info) != 0 || info.st_uid != 0 ||
        (info.st_mode & (S_IWGRP | S_IWOTH)))
        return path;
    QByteArray target(4096, '\0');
    const ssize_t n = ::readlink(path.constData(), target.data(), size_t(target.size()));
    if (n <= 0 || n >= target.size())
        return path;
    target.truncate(n);
    // A relative target is taken from the link's folder: "/opt/j/DBJgws.mdb" linking to
    // "../var/DBJgws.mdb" gives "/opt/j/../var/DBJgws.mdb".
    return target.startsWith('/') ? target : folder + '/' + target;
}

QString createDatabase(const QByteArray& path) {
    const QString name = shown(path);
    const qsizetype slash = path.lastIndexOf('/');
    const QByteArray base = path.mid(slash + 1);
    // A path ending in "/" has an empty base and is refused, as are "." and "..".
    if (base.isEmpty() || base == "." || base == "..")
        return Text::tr("%1 bukan nama berkas").arg(name);
    QByteArray image;
    // The image is built before the folder is touched, so a failure to make the tables leaves no
    // file behind.
    if (QString failure = buildImage(image); !failure.isEmpty())
        return failure;

    const QByteArray folderPath = folderOf(path);
    // Every later step works relative to this descriptor, so a rename or swap of the folder's path
    // meanwhile does not redirect them.
    const int folder = ::open(folderPath.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        return Text::tr("%1 tidak dapat dibuat: %2").arg(name, systemError(errno));
    // O_EXCL: an existing file, or one that appears meanwhile, is never touched; O_NOFOLLOW
    // with it: a link put there is never followed.
    const int fd = ::openat(folder, base.constData(),
                            O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        // errno is kept before close, which may change it.
        const int error = errno;
        ::close(folder);
        if (error == EEXIST)
            return Text::tr("%1 sudah ada; berkas itu tidak disentuh").arg(name);
        return Text::tr("%1 tidak dapat dibuat: %2").arg(name, systemError(error));
    }
    QString failure;
    struct stat folderInfo {};
    const bool shared = ::fstat(folder, &folderInfo) == 0 && sharedFolder(folderInfo);
    // The steps stop at the first failure, whose errno is reported. fchmod sets 0660 or 0600
    // outright, since the 0600 given to openat may have been narrowed by the umask. fsync makes
    // sure the bytes are on disk before success is reported.
    if ((shared && ::fchown(fd, uid_t(-1), folderInfo.st_gid) != 0) ||
        ::fchmod(fd, shared ? 0660 : 0600) != 0 || !writeAll(fd, image) || ::fsync(fd) != 0)
        failure = Text::tr("%1 tidak dapat ditulis: %2").arg(name, systemError(errno));
    // The name must still be the file this call made and wrote: another user who can write
    // to the folder may have put something else there meanwhile (what it is stays untouched).
    struct stat made {
    }, now{};
    const bool stillOurs = ::fstat(fd, &made) == 0 &&
                           ::fstatat(folder, base.constData(), &now, AT_SYMLINK_NOFOLLOW) == 0 &&
                           made.st_dev == now.st_dev && made.st_ino == now.st_ino;
    // A success with the name still ours ends in the last branch, which syncs the folder so the
    // new name survives a crash. A failure whose name was replaced ends there too and leaves that
    // file untouched. Only a failed file still ours is removed.
    if (failure.isEmpty() && !stillOurs)
        failure = Text::tr("%1 diganti orang lain selama dibuat; periksa folder itu").arg(name);
    else if (!failure.isEmpty() && stillOurs)
        ::unlinkat(folder, base.constData(), 0);
    else
        ::fsync(folder);
    ::close(fd);
    ::close(folder);
    return failure;
}

QString addGuardTo(const QByteArray& path, const QString& code, const QString& name,
                   const QString& level, const QString& password) {
    // All the input is checked before any file is touched.
    if (code.isEmpty() || name.isEmpty() || level.isEmpty())
        return Text::tr("kode, nama dan level tidak boleh kosong");
    if (password.isEmpty())
        return Text::tr("kata sandi tidak boleh kosong");
    // Checked first, so a missing file gets a hint to run init instead of the engine's message;
    // mode=rw would refuse a missing file anyway.
    if (::access(path.constData(), F_OK) != 0)
        return Text::tr("%1 tidak ada; jalankan 'jagawisma-admin init' dahulu").arg(shown(path));
    const QString hashed = Password::hash(password);
    if (hashed.isEmpty())
        return Text::tr("kata sandi tidak dapat di-hash");
    QString failure;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), FileConnection);
        db.setDatabaseName(uriFor(path));
        db.setConnectOptions(
            QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=%1").arg(BusyTimeoutMs));
        QSqlQuery durable;
        if (!db.open()) {
            failure =
                Text::tr("%1 tidak dapat dibuka (%2)").arg(shown(path), engineText(db.lastError()));
        } else if (durable = QSqlQuery(db);
                   !durable.exec(QString::fromUtf8(DurableWrites.text()))) {
            failure = Text::tr("%1 tidak dapat dibuka (%2)")
                          .arg(shown(path), engineText(durable.lastError()));
        } else {
            // The new guard and its journal entry are stored together or not at all.
            Journal::Change change(db, QStringLiteral("TBL_SATPAM"), code,
                                   JournalCommands::adminGuard());
            // Each step runs only when the one before succeeded, so outcome holds the first error.
            // A code already taken is reported as such, whichever step it came from.
            Store::Outcome outcome;
            outcome.error = change.begin();
            if (outcome.ok())
                outcome =
                    Store::execute(db, Statements::Satpam.insert, {code, name, hashed, level});
            if (outcome.ok())
                outcome.error = change.commit();
            if (Store::isDuplicateKey(outcome.error))
                failure = Text::tr("kode satpam %1 sudah dipakai").arg(code);
            else if (!outcome.ok())
                failure =
                    Text::tr("satpam tidak dapat ditambahkan (%1)").arg(engineText(outcome.error));
        }
        // The query is released inside the block, so nothing holds the connection when it is
        // dropped.
        durable = QSqlQuery();
    }
    dropConnection(FileConnection);
    return failure;
}

} // namespace Admin
