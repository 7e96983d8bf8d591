/*
 * Opens an existing database file under a named connection for the admin commands and closes it
 * again. The constructor leaves failure empty on success or sets its text, db() hands out the
 * connection without reopening it, and the destructor removes the connection. engineText turns an
 * engine error into one line.
 */
#include "openedfile.h"

#include "admincommand.h"

#include "data/module1.h"

#include <unistd.h>

namespace Admin {

QString engineText(const QSqlError& error) {
    // A dash stands in when the engine gives no native code, and the driver text is used when
    // there is no database text.
    return Text::tr("galat %1: %2")
        .arg(error.nativeErrorCode().isEmpty() ? QStringLiteral("-") : error.nativeErrorCode(),
             error.databaseText().isEmpty() ? error.driverText() : error.databaseText());
}

OpenedFile::OpenedFile(const QString& connectionName, const QByteArray& path)
    : name_(connectionName) {
    // Module1 opens existing files only; the check first gives the plainer message.
    if (::access(path.constData(), F_OK) != 0)
        failure = Text::tr("%1 tidak ada").arg(shown(path));
    else if (QSqlError error = Module1::openFile(name_, path); error.isValid())
        failure = Text::tr("%1 tidak dapat dibuka (%2)").arg(shown(path), engineText(error));
}

OpenedFile::~OpenedFile() {
    if (QSqlDatabase::contains(name_)) {
        QSqlDatabase::database(name_, false).close();
        QSqlDatabase::removeDatabase(name_);
    }
}

QSqlDatabase OpenedFile::db() const {
    return QSqlDatabase::database(name_, false);
}

} // namespace Admin
