#include "module1.h"

#include "sql.h"
#include "walfiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <map>
#include <optional>

namespace {

const QString KoneksiName = QStringLiteral("Koneksi");

// How long an operation waits for a file that another process holds locked before it
// gives up with "database is locked".
constexpr int DefaultBusyTimeoutMs = 3000;

// Full sync on commit: a save is reported as done only after SQLite has flushed it to disk
// (in write-ahead mode the log, once; in rollback mode, where the folder allows no log, the
// journal and the file), so a power cut or a killed process never loses it and never
// leaves a half-written file behind. Setting it makes SQLite read the schema, and so
// the file header: a file that is not a database is reported when the connection opens
// rather than at the first statement, with no further query on the hot path of every
// operation.
constexpr Sql DurableWrites{"PRAGMA synchronous = FULL"};

const QByteArray FileName = QByteArrayLiteral("DBJgws.mdb");

// What Qt is told to open: the file as a URI, and the options.
struct OpenSettings {
    QByteArray path;
    int busyTimeoutMs = -1;
    QString uri;
    QString readOnlyUri;
    QString options;
};

using WalFiles::FileId;

std::optional<FileId> idOf(const QByteArray& path) {
    return WalFiles::idOf(path.constData());
}

// One connection held open for the whole run, which never reads nor writes. With it open,
// an operation's connection is never the last one on the file, so closing it does not fold
// the write-ahead log back into the file (a second flush) nor delete the log; a save then
// costs one flush, of the log. At the end of the run the keeper folds the log in and puts
// the file back in rollback mode, so that DBJgws.mdb alone holds everything again.
struct Keeper {
    sqlite3* db = nullptr;
    QByteArray path;
    FileId id;
    // The file on which the log could not be used (a read-only file or folder): its
    // operations go on in rollback mode, as before, without trying again each time.
    std::optional<std::pair<QByteArray, FileId>> refused;
};

struct Slots {
    Keeper keeper;
    // The connections openConnection made while the keeper held the file, and which file
    // that was: such a connection may be used again while the keeper still holds it.
    std::map<QString, std::pair<FileId, int>> heldUnder; // and the busy timeout
    QSqlDatabase koneksi;
    std::optional<QSqlQuery> rsSatpam, rsPesan, rsPos1, rsPos2, rsPos3;
    QString directoryOverride;
    // Made from directoryOverride, or from the program's folder: the file's name as the
    // system spells it, which need not be valid text in any encoding.
    QByteArray databaseFile;
    int busyTimeoutMs = DefaultBusyTimeoutMs;
    bool postRoutineAdded = false;
    OpenSettings lastSettings;
};

Slots& moduleState() {
    static Slots s;
    return s;
}

void clearLookups(Slots& s) {
    s.rsSatpam.reset();
    s.rsPesan.reset();
    s.rsPos1.reset();
    s.rsPos2.reset();
    s.rsPos3.reset();
}

void dropConnection(const QString& name) {
    if (!QSqlDatabase::contains(name))
        return;
    {
        QSqlDatabase db = QSqlDatabase::database(name, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

QSqlQuery& lookup(std::optional<QSqlQuery>& slot) {
    // Before the first BukaKoneksi the slot holds a query on no connection.
    if (!slot)
        slot.emplace(QSqlDatabase());
    return *slot;
}

// The folder of the running program's file, as the system spells it. The kernel's link
// gives the real path (links followed) as bytes: a folder name that is not valid UTF-8
// survives, where a path decoded to text would be lost or changed. Empty if unknown.
QByteArray programDirectory() {
    QByteArray target(4096, Qt::Uninitialized);
    for (;;) {
        const ssize_t n = ::readlink("/proc/self/exe", target.data(), size_t(target.size()));
        if (n < 0)
            break;
        if (n < target.size()) {
            target.truncate(n);
            const qsizetype slash = target.lastIndexOf('/');
            return target.startsWith('/') && slash >= 0 ? target.left(std::max<qsizetype>(slash, 1))
                                                        : QByteArray();
        }
        target.resize(target.size() * 2);
    }
    // Without the kernel's link: Qt's idea of the folder, if it is a real absolute path
    // that survives the round trip through text.
    if (!QCoreApplication::instance())
        return {};
    const QString dir = QCoreApplication::applicationDirPath();
    const QByteArray bytes = QFile::encodeName(dir);
    if (dir.isEmpty() || !QDir::isAbsolutePath(dir) || QFile::decodeName(bytes) != dir)
        return {};
    return bytes;
}

QSqlError unknownLocation() {
    // SQLite's own number for a file it cannot open.
    const QString text = QStringLiteral(
        "Letak program tidak diketahui: DBJgws.mdb hanya dibuka dari folder program");
    return QSqlError(text, text, QSqlError::ConnectionError, QStringLiteral("14"));
}

// Made again only when the file or the timeout changes: every operation opens the file, and
// putting the URL together each time was a measurable part of opening it.
const OpenSettings& settingsFor(const QByteArray& path) {
    Slots& s = moduleState();
    OpenSettings& settings = s.lastSettings;
    if (settings.path != path || settings.busyTimeoutMs != s.busyTimeoutMs) {
        settings.path = path;
        settings.busyTimeoutMs = s.busyTimeoutMs;
        // The path goes to SQLite percent-encoded byte by byte, so that every byte arrives
        // as it is, whatever the text encoding. mode=rw: a missing file is an error, never a
        // new empty database.
        const QString file = QStringLiteral("file:") +
                             QString::fromLatin1(path.toPercentEncoding(QByteArrayLiteral("/")));
        settings.uri = file + QStringLiteral("?mode=rw");
        settings.readOnlyUri = file + QStringLiteral("?mode=ro");
        settings.options =
            QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=%1").arg(s.busyTimeoutMs);
    }
    return settings;
}

// SQLite's "file is not a database".
const QString NotADatabase = QStringLiteral("26");

// An Access (Jet 3/4 or ACE) file says so at byte 4 of its first page.
bool isAccessFile(const QByteArray& path) {
    QFile file(QFile::decodeName(path));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = file.read(19);
    return head.size() == 19 &&
           (head.mid(4, 15) == "Standard Jet DB" || head.mid(4, 15) == "Standard ACE DB");
}

// A site may put its old Access file beside the program under the same name. The engine can
// only say that it is no database; the person reading it needs to know what it is and how to
// bring its records across.
QSqlError explained(const QSqlError& error, const QByteArray& path) {
    if (error.nativeErrorCode() != NotADatabase || !isAccessFile(path))
        return error;
    const QString name = QFileInfo(QFile::decodeName(path)).fileName();
    const QString text =
        QStringLiteral(
            "%1 adalah berkas Access (Jet), bukan basis data program ini: ganti namanya, "
            "jalankan jagawisma-admin init, lalu pindahkan catatannya dengan "
            "jagawisma-admin import-mdb NAMA-BARUNYA.mdb")
            .arg(name);
    return QSqlError(text, text, error.type(), error.nativeErrorCode());
}

constexpr Sql PageCount{"PRAGMA page_count"};
constexpr Sql WriteAhead{"PRAGMA journal_mode = WAL"};
// A first read makes the keeper open the log, so that it holds it from then on.
constexpr Sql FirstRead{"PRAGMA schema_version"};
constexpr Sql FoldLogIn{"PRAGMA wal_checkpoint(TRUNCATE)"};
// A file made before the journal is refused every change until `jagawisma-admin upgrade`;
// it is left exactly as it was, header included, so it is never switched to write-ahead mode.
constexpr Sql HasJournal{
    "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'TBL_JURNAL'"};
constexpr Sql RollbackMode{"PRAGMA journal_mode = DELETE"};

// How long the keeper waits at the end of the run for a moment when no other program is on
// the file. Another program still on it keeps the log and folds it in when it ends.
constexpr int LetGoPatienceMs = 200;

// The first value the statement gives, as text; none on failure.
std::optional<QByteArray> firstValue(sqlite3* db, Sql statement) {
    sqlite3_stmt* prepared = nullptr;
    std::optional<QByteArray> value;
    if (sqlite3_prepare_v2(db, statement.text(), -1, &prepared, nullptr) == SQLITE_OK) {
        int step;
        while ((step = sqlite3_step(prepared)) == SQLITE_ROW) {
            if (!value)
                value = QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(prepared, 0)));
        }
        if (step != SQLITE_DONE)
            value.reset();
    }
    sqlite3_finalize(prepared);
    return value;
}

void letGo(Keeper& k) {
    if (!k.db)
        return;
    sqlite3_busy_timeout(k.db, LetGoPatienceMs);
    // Everything in the log into the file, flushed, and the log emptied.
    firstValue(k.db, FoldLogIn);
    // Switching back writes a rollback journal under the file's name: only while that name
    // is still this file's, never beside a file put in its place.
    if (idOf(k.path) == k.id)
        firstValue(k.db, RollbackMode);
    sqlite3_close_v2(k.db);
    k.db = nullptr;
    k.path.clear();
}

// Makes sure the keeper holds the file now at path, in write-ahead mode where the file and
// its folder allow it.
void holdOpen(Keeper& k, const QByteArray& path) {
    const std::optional<FileId> id = path.isEmpty() ? std::nullopt : idOf(path);
    if (k.db && id && k.path == path && k.id == *id)
        return;
    // Gone, or another file in its place: the log goes into the file it was written for.
    letGo(k);
    if (!id || (k.refused && k.refused->first == path && k.refused->second == *id) ||
        !WalFiles::install())
        return;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close_v2(db);
        return;
    }
    // No waiting here: under another program's lock the operation itself waits, and says so
    // if it must; the keeper is tried again at the next operation.
    sqlite3_busy_timeout(db, 0);
    bool refuse = sqlite3_db_readonly(db, "main") == 1;
    // An empty file is never written to: the operation reports that it holds no tables.
    const std::optional<QByteArray> pages = refuse ? std::nullopt : firstValue(db, PageCount);
    if (pages && pages->toLongLong() > 0 && firstValue(db, HasJournal) == "1") {
        const std::optional<QByteArray> mode = firstValue(db, WriteAhead);
        if (mode == "wal" && firstValue(db, FirstRead)) {
            WalFiles::adopt(path);
            k.db = db;
            k.path = path;
            k.id = *id;
            k.refused.reset();
            return;
        }
        // A read-only folder (no log can be made there): rollback mode, as before.
        refuse = mode ? *mode != "wal" : (sqlite3_errcode(db) & 0xff) == SQLITE_READONLY;
    }
    if (refuse)
        k.refused.emplace(path, *id);
    sqlite3_close_v2(db);
}

// The file can be opened for writing by this process. When it cannot, the operation opens it
// read-only on purpose: SQLite may otherwise hand it a descriptor opened for writing by an
// earlier operation, from before the file was made read-only.
bool writable(const QByteArray& path) {
    return ::faccessat(AT_FDCWD, path.constData(), W_OK, AT_EACCESS) == 0 || errno == ENOENT;
}

// db is the connection to reopen when it is already the named one, as Koneksi is after the
// first operation; otherwise it is looked up by name, or made.
QSqlError openNamed(const QString& name, const QByteArray& path, QSqlDatabase& db) {
    if (path.isEmpty())
        return unknownLocation();
    // Closing and opening the same connection object gives a freshly opened file handle
    // without making a new driver each time.
    if (!db.isValid() || db.connectionName() != name)
        db = QSqlDatabase::contains(name)
                 ? QSqlDatabase::database(name, false)
                 : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.close();
    const OpenSettings& settings = settingsFor(path);
    db.setDatabaseName(writable(path) ? settings.uri : settings.readOnlyUri);
    db.setConnectOptions(settings.options);
    if (!db.open())
        return explained(db.lastError(), path);
    QSqlQuery query(db);
    if (!query.exec(QString::fromUtf8(DurableWrites.text()))) {
        QSqlError error = query.lastError();
        query = QSqlQuery();
        db.close();
        return explained(error, path);
    }
    return {};
}

// For the program's own connections to its file: the keeper holds the file first.
void holdProgramFile(const QByteArray& path) {
    Slots& s = moduleState();
    if (!s.postRoutineAdded && QCoreApplication::instance()) {
        qAddPostRoutine(&Module1::release);
        s.postRoutineAdded = true;
    }
    holdOpen(s.keeper, path);
}

// Opens the program's file under the name, after holdProgramFile, and notes whether the
// keeper held it then.
QSqlError openHeld(const QString& connectionName) {
    Slots& s = moduleState();
    QSqlDatabase db;
    const QByteArray path = Module1::databaseFile();
    QSqlError error = openNamed(connectionName, path, db);
    if (!error.isValid() && s.keeper.db && s.keeper.path == path)
        s.heldUnder[connectionName] = {s.keeper.id, s.busyTimeoutMs};
    else
        s.heldUnder.erase(connectionName);
    return error;
}

} // namespace

QSqlError Module1::BukaKoneksi() {
    Slots& s = moduleState();
    clearLookups(s);
    holdProgramFile(databaseFile());

    QSqlError error = openNamed(KoneksiName, databaseFile(), s.koneksi);
    s.rsSatpam.emplace(s.koneksi);
    s.rsPesan.emplace(s.koneksi);
    s.rsPos1.emplace(s.koneksi);
    s.rsPos2.emplace(s.koneksi);
    s.rsPos3.emplace(s.koneksi);
    return error;
}

QSqlDatabase& Module1::Koneksi() {
    return moduleState().koneksi;
}
QSqlQuery& Module1::RsSatpam() {
    return lookup(moduleState().rsSatpam);
}
QSqlQuery& Module1::RsPesan() {
    return lookup(moduleState().rsPesan);
}
QSqlQuery& Module1::RsPos1() {
    return lookup(moduleState().rsPos1);
}
QSqlQuery& Module1::RsPos2() {
    return lookup(moduleState().rsPos2);
}
QSqlQuery& Module1::RsPos3() {
    return lookup(moduleState().rsPos3);
}

QByteArray Module1::databaseFile() {
    // Asked for on every operation, and the program's folder does not move while it runs.
    Slots& s = moduleState();
    if (!s.databaseFile.isEmpty())
        return s.databaseFile;
    const QByteArray dir = s.directoryOverride.isEmpty()
                               ? programDirectory()
                               : QFile::encodeName(QDir(s.directoryOverride).absolutePath());
    if (dir.isEmpty())
        return {};
    s.databaseFile = dir + (dir.endsWith('/') ? FileName : '/' + FileName);
    return s.databaseFile;
}

QString Module1::databasePath() {
    return QFile::decodeName(databaseFile());
}

QSqlError Module1::openConnection(const QString& connectionName) {
    holdProgramFile(databaseFile());
    return openHeld(connectionName);
}

QSqlError Module1::reuseConnection(const QString& connectionName) {
    Slots& s = moduleState();
    // Notices a file moved, replaced or gone: the keeper then lets go of it.
    holdProgramFile(databaseFile());
    const auto held = s.heldUnder.find(connectionName);
    if (held != s.heldUnder.end() && s.keeper.db && s.keeper.path == databaseFile() &&
        held->second == std::pair(s.keeper.id, s.busyTimeoutMs) &&
        QSqlDatabase::contains(connectionName) &&
        QSqlDatabase::database(connectionName, false).isOpen())
        return {};
    return openHeld(connectionName);
}

QSqlError Module1::openConnection(const QString& connectionName, const QString& path) {
    return openFile(connectionName, QFile::encodeName(path));
}

QSqlError Module1::openFile(const QString& connectionName, const QByteArray& path) {
    QSqlDatabase db;
    return openNamed(connectionName, path, db);
}

void Module1::release() {
    Slots& s = moduleState();
    clearLookups(s);
    s.koneksi = QSqlDatabase();
    dropConnection(KoneksiName);
    letGo(s.keeper);
    s.keeper.refused.reset();
    s.heldUnder.clear();
}

void Module1::setDirectoryForTesting(const QString& directory) {
    moduleState().directoryOverride = directory;
    moduleState().databaseFile.clear();
}

void Module1::setBusyTimeoutForTesting(int milliseconds) {
    moduleState().busyTimeoutMs = milliseconds;
}
