/*
 * Finds the PostgreSQL cluster started for the tests and gives each Scratch a database of its own
 * with a random name. The database is created on construction and dropped with FORCE when the
 * Scratch goes. Statements run as the cluster's superuser over the Unix socket through one named
 * connection that is added and removed on each call. Logins made by addLogin get fresh passwords,
 * recorded in a password file that PGPASSFILE points libpq to. writeIni then writes a settings
 * file that sends the program to that database as a given user.
 */
#include "servercluster.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

namespace ServerCluster {

namespace {

// One fixed name for every owner connection, so two asOwner calls must not overlap.
const QString OwnerConnection = QStringLiteral("test-cluster-owner");

// Static, so the folder and the password file in it live for the whole test process and are shared
// by every Scratch.
QTemporaryDir& passFolder() {
    static QTemporaryDir dir;
    return dir;
}

} // namespace

// Returns an empty string when the variable is unset or no server socket is found, with the reason
// put in why when it is given.
QString socketFolder(QString* why) {
    const QString cluster = qEnvironmentVariable("JAGAWISMA_TEST_PGCLUSTER");
    if (cluster.isEmpty()) {
        if (why)
            *why = QStringLiteral("JAGAWISMA_TEST_PGCLUSTER is not set: run the test through "
                                  "ctest, whose fixture starts the cluster");
        return {};
    }
    const QString socket = cluster + QStringLiteral("/socket");
    // A PostgreSQL server listening on port 5432 makes this socket file in its socket folder.
    if (!QFileInfo::exists(socket + QStringLiteral("/.s.PGSQL.5432"))) {
        if (why)
            *why = QStringLiteral("no server listens in %1").arg(socket);
        return {};
    }
    return socket;
}

QString superuser() {
    // Root connects as postgres; any other user connects under the name in USER.
    return ::getuid() == 0 ? QStringLiteral("postgres") : qEnvironmentVariable("USER");
}

Scratch::Scratch() {
    // With no server, failure holds the reason and name stays empty, so the destructor drops
    // nothing.
    if (socketFolder(&failure).isEmpty())
        return;
    // The random 32-bit number is written as eight hex digits, zero-padded: 0x1a2b gives
    // jgws_test_00001a2b.
    name = QStringLiteral("jgws_test_%1")
               .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
    passFile_ = passFolder().filePath(QStringLiteral("pgpass"));
    // Made once and set to mode 0600, because libpq ignores a password file that group or others
    // can read.
    if (!QFileInfo::exists(passFile_)) {
        QFile file(passFile_);
        file.open(QIODevice::WriteOnly);
        ::chmod(QFile::encodeName(passFile_).constData(), 0600);
    }
    // Set in this process's environment, so every later libpq connection in it, the program's
    // included, reads this file.
    qputenv("PGPASSFILE", QFile::encodeName(passFile_));
    // Created from the postgres database, since the new one does not exist yet.
    failure = asOwner({QStringLiteral("CREATE DATABASE %1").arg(name)}, QStringLiteral("postgres"));
}

Scratch::~Scratch() {
    if (!name.isEmpty())
        asOwner({QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name)},
                QStringLiteral("postgres"));
}

// An empty database means the scratch one; the first failing statement stops the rest and is
// returned with the server's error, and success returns an empty string.
QString Scratch::asOwner(const QStringList& statements, const QString& database) const {
    QString failed;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), OwnerConnection);
        db.setHostName(socketFolder());
        db.setDatabaseName(database.isEmpty() ? name : database);
        db.setUserName(superuser());
        if (!db.open()) {
            failed = db.lastError().text();
        } else {
            // Keeps notices such as those from IF EXISTS out of the test output.
            QSqlQuery(db).exec(QStringLiteral("SET client_min_messages = warning"));
            for (const QString& statement : statements) {
                QSqlQuery query(db);
                if (!query.exec(statement)) {
                    failed = statement + QStringLiteral(": ") + query.lastError().text();
                    break;
                }
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(OwnerConnection);
    return failed;
}

QString Scratch::addLogin(const QString& login, const QString& role) {
    const QString password = QStringLiteral("sandi-%1").arg(QRandomGenerator::global()->generate());
    // Logins are the cluster's: one made by an earlier test keeps its name, with a new password.
    const QString failed = asOwner(
        {QStringLiteral("DO $$ BEGIN IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = '%1') "
                        "THEN CREATE ROLE %1 LOGIN; END IF; END $$")
             .arg(login),
         QStringLiteral("ALTER ROLE %1 PASSWORD '%2'").arg(login, password),
         QStringLiteral("GRANT %1 TO %2").arg(role, login)},
        QStringLiteral("postgres"));
    if (!failed.isEmpty())
        return failed;
    // libpq takes the first line that matches: an older password of the login goes.
    QFile file(passFile_);
    if (!file.open(QIODevice::ReadWrite))
        return QStringLiteral("cannot write %1").arg(passFile_);
    QByteArray kept;
    // Keeps every other non-empty line and drops this login's older ones: for login penjaga, a
    // line "*:*:*:penjaga:sandi-1" goes and the new "*:*:*:penjaga:sandi-…" is appended.
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (!line.isEmpty() && !line.startsWith("*:*:*:" + login.toUtf8() + ':'))
            kept += line + '\n';
    }
    kept += QStringLiteral("*:*:*:%1:%2\n").arg(login, password).toUtf8();
    // Truncated and rewritten in full, so no tail of the longer old content remains.
    file.resize(0);
    file.seek(0);
    file.write(kept);
    return {};
}

QString Scratch::writeIni(const QString& folder, const QString& user) const {
    // The file names no password; the program's connection finds it through PGPASSFILE.
    const QString path = QDir(folder).filePath(QStringLiteral("jagawisma.ini"));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(QStringLiteral("[database]\ndriver=postgresql\nhost=%1\nport=5432\ndbname=%2\n"
                                  "user=%3\n")
                       .arg(socketFolder(), name, user)
                       .toUtf8());
    return path;
}

} // namespace ServerCluster
