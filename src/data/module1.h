#pragma once

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>

// The one place that knows where the database file is and how to open it. Every operation
// that touches the data calls BukaKoneksi first: it throws away the previous connection and
// lookups and opens the file afresh, so each operation starts from a clean connection.
// Beside these, one connection stays open for the whole run (see module1.cpp): it keeps the
// file's write-ahead log in place between operations, and so one save costs one flush.
class Module1 {
public:
    // Replaces Koneksi with a freshly opened connection and every lookup slot with a new,
    // never-run query on it. The returned error is invalid on success.
    static QSqlError BukaKoneksi();

    static QSqlDatabase& Koneksi();
    static QSqlQuery& RsSatpam();
    static QSqlQuery& RsPesan();
    static QSqlQuery& RsPos1();
    static QSqlQuery& RsPos2();
    static QSqlQuery& RsPos3();

    // DBJgws.mdb in the real directory of the running program's file, by the system's own
    // spelling of the path (bytes, which need not be valid UTF-8); empty when the program's
    // place cannot be found, and then every opening is refused rather than any other file
    // (in the working directory, say) being opened in its stead.
    static QByteArray databaseFile();
    // The same, as text for showing; a folder name that is not valid UTF-8 does not survive
    // it, so the program never opens the file by this.
    static QString databasePath();

    // Opens a further connection with the same settings under the given connection name:
    // to the program's file (the grids read through their own connections), or to another
    // file (the admin tool), given as text or as the system's bytes. The file must exist
    // already.
    static QSqlError openConnection(const QString& connectionName);
    // The connection of that name as openConnection left it, when the file it was opened on
    // is still the one the program holds in write-ahead mode (it then sees every change
    // committed since, at its next read); otherwise opened afresh. Reading the schema again
    // at every reload of a grid was the largest part of the reload.
    static QSqlError reuseConnection(const QString& connectionName);
    static QSqlError openConnection(const QString& connectionName, const QString& path);
    static QSqlError openFile(const QString& connectionName, const QByteArray& path);

    // Closes and forgets every connection the routine made. The connection that held the
    // file in write-ahead mode through the run folds the log into DBJgws.mdb and puts it
    // back in rollback mode, so the file alone holds everything and no -wal or -shm stays.
    static void release();

    // Test seams: the program itself never calls these.
    static void setDirectoryForTesting(const QString& directory);
    static void setBusyTimeoutForTesting(int milliseconds);
};
