#pragma once

#include <QString>

// Where the data lives: the file DBJgws.mdb beside the program (no jagawisma.ini, or one that
// names no server), or a PostgreSQL server named in the [database] section of jagawisma.ini.
// The password is never in that file: libpq reads it from its own password file (~/.pgpass,
// or the file PGPASSFILE names), or the server knows the user by peer authentication.
namespace ServerSettings {

inline const QString FileName = QStringLiteral("jagawisma.ini");

struct Settings {
    bool server = false; // false: the local file
    QString host;        // a name, an address, or the folder of a Unix socket
    int port = 5432;
    QString dbname;
    QString user;
    QString sslmode; // empty: libpq's own default
};

// Reads iniPath. A file that is not there means the local file, with no error. Returns the
// reason in Indonesian when the file cannot be used, empty when settings was filled in.
QString read(const QString& iniPath, Settings& settings);

// What a person reads about where the data is: "server HOST:PORT, basis data NAME".
QString describe(const Settings& settings);

} // namespace ServerSettings
