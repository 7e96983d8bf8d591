#pragma once

#include "serversettings.h"

#include <QSqlError>
#include <QString>

// Opens a connection to the server jagawisma.ini names, under the given connection name
// (replacing one of that name). A server that does not answer is given up after 3 seconds.
namespace ServerConnection {

QSqlError open(const QString& connectionName, const ServerSettings::Settings& settings);

// Qt's driver gives no number when a connection cannot be made; libpq's message is all it
// has. The server's SQLSTATE, where there is one, is the number shown.
QSqlError withNumber(const QSqlError& error);

} // namespace ServerConnection
