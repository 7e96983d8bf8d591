/*
 * Test helpers that bring about faults the program must survive: a database held locked by another
 * process, a filesystem filled to its last byte, a run as an unprivileged user, and table pages
 * overwritten with junk. The separate helper program does the locking and answers on its standard
 * output. The filesystem and page helpers are objects that undo their change when they are
 * destroyed. integrityCheck, tablePages and verifyJournal read a database file directly, so a test
 * can see what state a fault left it in.
 */
#include "faults.h"

#include "data/module1.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <sqlite3.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

// Returns the engine's integrity findings, one per line, or the error from opening or preparing.
QString integrityCheck(const QString& path) {
    sqlite3* db = nullptr;
    QString result;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) !=
        SQLITE_OK) {
        result = QStringLiteral("cannot open: ") + QString::fromUtf8(sqlite3_errmsg(db));
    } else {
        // Waits up to five seconds for another process's lock instead of failing at once as busy.
        sqlite3_busy_timeout(db, 5000);
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr) !=
            SQLITE_OK) {
            result = QString::fromUtf8(sqlite3_errmsg(db));
        } else {
            QStringList found;
            int step;
            while ((step = sqlite3_step(statement)) == SQLITE_ROW)
                found << QString::fromUtf8(
                    reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
            // A step that stopped on an error rather than at the end adds that error to the
            // findings.
            if (step != SQLITE_DONE)
                found << QString::fromUtf8(sqlite3_errmsg(db));
            result = found.join('\n');
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return result;
}

// When the environment does not name the build folder, it looks beside this test program.
QString helperProgram() {
    QString dir = qEnvironmentVariable("JAGAWISMA_BIN_DIR");
    if (dir.isEmpty())
        dir = QCoreApplication::applicationDirPath();
    return QDir(dir).filePath(QStringLiteral("jagawisma-testhelper"));
}

// Blocks until the helper prints its first line, so the lock is held when the constructor returns;
// no line within ten seconds, or any line but locked, stops the run.
LockHolder::LockHolder(const QString& path, int holdMs) {
    process_.start(helperProgram(), {QStringLiteral("lock"), path, QString::number(holdMs)});
    if (!process_.waitForStarted(10000))
        qFatal("cannot start %s", qPrintable(helperProgram()));
    while (!process_.canReadLine()) {
        if (!process_.waitForReadyRead(10000))
            qFatal("the lock helper never took the lock: %s",
                   process_.readAllStandardError().constData());
    }
    if (process_.readLine().trimmed() != "locked")
        qFatal("the lock helper failed: %s", process_.readAllStandardError().constData());
}

LockHolder::~LockHolder() {
    release();
}

// Closing standard input is what frees a helper started with a hold time of zero; a second call
// returns at once.
void LockHolder::release() {
    if (process_.state() == QProcess::NotRunning)
        return;
    process_.closeWriteChannel();
    if (!process_.waitForFinished(15000))
        qFatal("the lock helper did not let go");
}

// Mounts a tmpfs of the given size over the directory; without the right to mount, nothing is
// mounted and the reason is kept instead.
SmallFilesystem::SmallFilesystem(const QString& directory, int kilobytes) : directory_(directory) {
    const QByteArray options = QByteArray("size=") + QByteArray::number(kilobytes) + "k,mode=0700";
    if (::mount("tmpfs", QFile::encodeName(directory).constData(), "tmpfs", 0,
                options.constData()) == 0) {
        mounted_ = true;
    } else {
        why_ = QStringLiteral("a small filesystem cannot be mounted here (%1)")
                   .arg(QString::fromLocal8Bit(std::strerror(errno)));
    }
}

SmallFilesystem::~SmallFilesystem() {
    if (mounted_)
        ::umount2(QFile::encodeName(directory_).constData(), MNT_DETACH);
}

// Unbuffered writes fail at once when space runs out, so a 64 KiB piece that no longer fits drops
// the filler to 4096-byte pieces, then to single bytes.
bool SmallFilesystem::fill() {
    QFile filler(QDir(directory_).filePath(QStringLiteral("filler")));
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
        return false;
    // Large pieces first, then single pages, until not one more page fits.
    for (qint64 piece : {qint64(64 * 1024), qint64(4096), qint64(1)}) {
        const QByteArray bytes(int(piece), 'f');
        while (filler.write(bytes) == piece) {
        }
    }
    return true;
}

void SmallFilesystem::drain() {
    QFile::remove(QDir(directory_).filePath(QStringLiteral("filler")));
}

// Only root needs to drop privileges, and as root that works only if setpriv can be found.
Unprivileged unprivilegedRun() {
    Unprivileged u;
    u.asRoot = ::geteuid() == 0;
    if (!u.asRoot)
        return u;
    if (QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty())
        u.cannot = QStringLiteral("setpriv is not installed, so nothing can run unprivileged");
    return u;
}

// Runs one test function of this program, given as function:tag, as user and group 65534; returns
// its exit code and merged output, or -1 on a failed copy, a crash or a run over four minutes.
int runSelfUnprivileged(const QString& function, const QString& tag, QString& log) {
    // The copy sits where user 65534 may read and run it, whatever the build folder allows.
    QTemporaryDir place;
    // Read and run rights for all let the other user reach the copy.
    QFile::setPermissions(place.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                            QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                            QFileDevice::ExeOther | QFileDevice::ReadGroup |
                                            QFileDevice::ExeGroup);
    const QString copy =
        place.filePath(QFileInfo(QCoreApplication::applicationFilePath()).fileName());
    if (!QFile::copy(QCoreApplication::applicationFilePath(), copy)) {
        log = QStringLiteral("cannot copy the test program");
        return -1;
    }
    QFile::setPermissions(copy, QFileDevice::ReadOwner | QFileDevice::ExeOwner |
                                    QFileDevice::ReadOther | QFileDevice::ExeOther |
                                    QFileDevice::ReadGroup | QFileDevice::ExeGroup);
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The sanitizer build names a suppressions file in the source tree, which that user may
    // not be allowed to read: it goes along with the copy.
    static const QRegularExpression suppressions(QStringLiteral("suppressions=([^:]+)"));
    const QString lsan = env.value(QStringLiteral("LSAN_OPTIONS"));
    if (const QRegularExpressionMatch m = suppressions.match(lsan); m.hasMatch()) {
        const QString local = place.filePath(QStringLiteral("lsan.supp"));
        QFile::copy(m.captured(1), local);
        QFile::setPermissions(local, QFileDevice::ReadOwner | QFileDevice::ReadOther |
                                         QFileDevice::ReadGroup);
        env.insert(QStringLiteral("LSAN_OPTIONS"),
                   QString(lsan).replace(m.capturedStart(1), m.capturedLength(1), local));
    }
    // Home and temporary files go to the shared temporary folder, and the caller's runtime folder
    // is dropped.
    env.insert(QStringLiteral("HOME"), QDir::tempPath());
    env.insert(QStringLiteral("TMPDIR"), QDir::tempPath());
    env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    child.setProcessEnvironment(env);
    child.setWorkingDirectory(QDir::tempPath());
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QStringLiteral("setpriv"),
                {QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                 QStringLiteral("--clear-groups"), copy, function + ':' + tag});
    if (!child.waitForFinished(240000)) {
        child.kill();
        child.waitForFinished();
        log = QStringLiteral("the unprivileged run did not finish");
        return -1;
    }
    log = QString::fromLocal8Bit(child.readAll());
    return child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1;
}

// True only if the helper could take an exclusive lock within its five-second wait and delete
// rows; the change is rolled back, so the file stays as it was.
bool anotherProcessCanWrite(const QString& path) {
    QProcess process;
    process.start(helperProgram(), {QStringLiteral("lock"), path, QStringLiteral("1")});
    if (!process.waitForFinished(30000))
        qFatal("the lock helper did not finish");
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// Lists the table's leaf pages in tree order, from the engine's dbstat table.
QList<qint64> tablePages(const QString& path, const char* table) {
    QList<qint64> pages;
    sqlite3* db = nullptr;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) !=
            SQLITE_OK ||
        sqlite3_prepare_v2(db,
                           "SELECT pageno FROM dbstat WHERE name = ? AND pagetype = 'leaf' "
                           "ORDER BY path",
                           -1, &statement, nullptr) != SQLITE_OK)
        qFatal("cannot list the pages: %s", sqlite3_errmsg(db));
    sqlite3_bind_text(statement, 1, table, -1, SQLITE_STATIC);
    while (sqlite3_step(statement) == SQLITE_ROW)
        pages.append(sqlite3_column_int64(statement, 0));
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return pages;
}

namespace {
constexpr qint64 PageSize = 4096;
}

// Keeps each listed page, then overwrites it with 0xff bytes; pages count from 1, so page 3 starts
// at byte (3 − 1) × 4096 = 8192.
DamagedPages::DamagedPages(const QString& path, const QList<qint64>& pages) : path_(path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        qFatal("cannot open %s", qPrintable(path));
    for (qint64 page : pages) {
        const qint64 at = (page - 1) * PageSize;
        file.seek(at);
        kept_.append({at, file.read(PageSize)});
        file.seek(at);
        file.write(QByteArray(PageSize, '\xff'));
    }
}

DamagedPages::~DamagedPages() {
    QFile file(path_);
    if (!file.open(QIODevice::ReadWrite))
        qFatal("cannot open %s", qPrintable(path_));
    for (const auto& [at, bytes] : kept_) {
        file.seek(at);
        file.write(bytes);
    }
}

// Opens the file under a connection name of its own, checks the journal, and then removes that
// connection; an open failure comes back as the result's error.
Journal::VerifyResult verifyJournal(const QString& path) {
    const QString name = QStringLiteral("verify-journal");
    Journal::VerifyResult result;
    if (QSqlError error = Module1::openConnection(name, path); error.isValid())
        result.error = error;
    else
        result = Journal::verify(QSqlDatabase::database(name, false));
    QSqlDatabase::removeDatabase(name);
    return result;
}
