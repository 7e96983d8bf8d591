#include "module1.h"

#include "sql.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <optional>

namespace {

const QString KoneksiName = QStringLiteral("Koneksi");

// How long an operation waits for a file that another process holds locked before it
// gives up with "database is locked".
constexpr int DefaultBusyTimeoutMs = 3000;

// Full sync on commit with the rollback journal: a save is reported as done only after
// SQLite has flushed it to disk, so a power cut or a killed process never loses it and
// never leaves a half-written file behind. Setting it makes SQLite read the schema, and so
// the file header: a file that is not a database is reported when the connection opens
// rather than at the first statement, with no further query on the hot path of every
// operation.
constexpr Sql DurableWrites{"PRAGMA synchronous = FULL"};

// What Qt is told to open: the file as a URI, and the options.
struct OpenSettings {
    QString path;
    int busyTimeoutMs = -1;
    QString uri;
    QString options;
};

struct Slots {
    QSqlDatabase koneksi;
    std::optional<QSqlQuery> rsSatpam, rsPesan, rsPos1, rsPos2, rsPos3;
    QString directoryOverride;
    QString databasePath; // made from directoryOverride, or from the program's folder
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

// Made again only when the file or the timeout changes: every operation opens the file, and
// putting the URL together each time was a measurable part of opening it.
const OpenSettings& settingsFor(const QString& path) {
    Slots& s = moduleState();
    OpenSettings& settings = s.lastSettings;
    if (settings.path != path || settings.busyTimeoutMs != s.busyTimeoutMs) {
        settings.path = path;
        settings.busyTimeoutMs = s.busyTimeoutMs;
        // mode=rw: a missing file is an error, never a new empty database.
        settings.uri =
            QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded) + QStringLiteral("?mode=rw");
        settings.options =
            QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=%1").arg(s.busyTimeoutMs);
    }
    return settings;
}

// SQLite's "file is not a database".
const QString NotADatabase = QStringLiteral("26");

// An Access (Jet 3/4 or ACE) file says so at byte 4 of its first page.
bool isAccessFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = file.read(19);
    return head.size() == 19 &&
           (head.mid(4, 15) == "Standard Jet DB" || head.mid(4, 15) == "Standard ACE DB");
}

// A site may put its old Access file beside the program under the same name. The engine can
// only say that it is no database; the person reading it needs to know what it is and how to
// bring its records across.
QSqlError explained(const QSqlError& error, const QString& path) {
    if (error.nativeErrorCode() != NotADatabase || !isAccessFile(path))
        return error;
    const QString name = QFileInfo(path).fileName();
    const QString text =
        QStringLiteral(
            "%1 adalah berkas Access (Jet), bukan basis data program ini: ganti namanya, "
            "jalankan jagawisma-admin init, lalu pindahkan catatannya dengan "
            "jagawisma-admin import-mdb NAMA-BARUNYA.mdb")
            .arg(name);
    return QSqlError(text, text, error.type(), error.nativeErrorCode());
}

// db is the connection to reopen when it is already the named one, as Koneksi is after the
// first operation; otherwise it is looked up by name, or made.
QSqlError openNamed(const QString& name, const QString& path, QSqlDatabase& db) {
    // Closing and opening the same connection object gives a freshly opened file handle
    // without making a new driver each time.
    if (!db.isValid() || db.connectionName() != name)
        db = QSqlDatabase::contains(name)
                 ? QSqlDatabase::database(name, false)
                 : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.close();
    const OpenSettings& settings = settingsFor(path);
    db.setDatabaseName(settings.uri);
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

} // namespace

QSqlError Module1::BukaKoneksi() {
    Slots& s = moduleState();
    if (!s.postRoutineAdded && QCoreApplication::instance()) {
        qAddPostRoutine(&Module1::release);
        s.postRoutineAdded = true;
    }
    clearLookups(s);

    QSqlError error = openNamed(KoneksiName, databasePath(), s.koneksi);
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

QString Module1::databasePath() {
    // Asked for on every operation, and the program's folder does not move while it runs.
    Slots& s = moduleState();
    if (!s.databasePath.isEmpty())
        return s.databasePath;
    const QString& dir = s.directoryOverride;
    const QString path = QDir(dir.isEmpty() ? QCoreApplication::applicationDirPath() : dir)
                             .filePath(QStringLiteral("DBJgws.mdb"));
    // Before the application exists its folder is not known yet.
    if (!dir.isEmpty() || QCoreApplication::instance())
        s.databasePath = path;
    return path;
}

QSqlError Module1::openConnection(const QString& connectionName) {
    return openConnection(connectionName, databasePath());
}

QSqlError Module1::openConnection(const QString& connectionName, const QString& path) {
    QSqlDatabase db;
    return openNamed(connectionName, path, db);
}

void Module1::release() {
    Slots& s = moduleState();
    clearLookups(s);
    s.koneksi = QSqlDatabase();
    dropConnection(KoneksiName);
}

void Module1::setDirectoryForTesting(const QString& directory) {
    moduleState().directoryOverride = directory;
    moduleState().databasePath.clear();
}

void Module1::setBusyTimeoutForTesting(int milliseconds) {
    moduleState().busyTimeoutMs = milliseconds;
}
