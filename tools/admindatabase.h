#pragma once

#include <QByteArray>
#include <QString>

// The database file as the admin tool makes and changes it. Paths are bytes, as the file
// system has them: a folder whose name is not valid UTF-8 is still a folder.
namespace Admin {

// DBJgws.mdb beside the running program, by the program's real path (not the working
// directory, not the name it was started by).
QByteArray programDatabase();

// The file `init` creates for path: when path is a symbolic link in a folder that only root
// may change (as the package installs DBJgws.mdb beside the program), the file the link
// names; otherwise path itself.
QByteArray packageLinkTarget(const QByteArray& path);

// Creates the file with the five tables. The tables are built in memory and written through
// the descriptor of the file this call created (never replacing anything, never following
// a link), so nothing another user swaps into the folder meanwhile is written to. The file
// is 0600; in a setgid folder of the group `jagawisma` it has that group and is 0660.
// Returns the error text, empty on success.
QString createDatabase(const QByteArray& path);

// Adds a guard whose password is stored as a hash. Returns the error text, empty on success.
QString addGuardTo(const QByteArray& path, const QString& code, const QString& name,
                   const QString& level, const QString& password);

} // namespace Admin
