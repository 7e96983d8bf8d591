/*
 * Opens a PostgreSQL connection through Qt's QPSQL driver under a given name, and turns a failed
 * connect into an error that carries a code. open takes the existing connection of that name
 * without opening it, or adds a new QPSQL one, then sets host, port, database, user and libpq
 * connect options from the settings and opens it; a failed open goes through withNumber.
 */
#include "serverconnection.h"

#include <QSqlDatabase>

namespace ServerConnection {

namespace {

// The seconds libpq waits for a server before it gives up.
constexpr int ConnectTimeoutSeconds = 3;

} // namespace

QSqlError open(const QString& connectionName, const ServerSettings::Settings& settings) {
    {
        QSqlDatabase db = QSqlDatabase::contains(connectionName)
                              ? QSqlDatabase::database(connectionName, false)
                              : QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connectionName);
        if (!db.isValid())
            return QSqlError(QStringLiteral("driver PostgreSQL Qt (libqt6sql6-psql) tidak ada"),
                             QStringLiteral("driver QPSQL tidak ada"), QSqlError::ConnectionError);
        // Closing first means the new settings take effect even when the connection of that name
        // was already open.
        db.close();
        db.setHostName(settings.host);
        db.setPort(settings.port);
        db.setDatabaseName(settings.dbname);
        db.setUserName(settings.user);
        QString options = QStringLiteral("connect_timeout=%1;application_name=jagawisma")
                              .arg(ConnectTimeoutSeconds);
        if (!settings.sslmode.isEmpty())
            options += QStringLiteral(";sslmode=") + settings.sslmode;
        db.setConnectOptions(options);
        if (!db.open())
            return withNumber(db.lastError());
    }
    return {};
}

QSqlError withNumber(const QSqlError& error) {
    // No error, or one that already has a code, passes unchanged; any other gets the code 08001,
    // with libpq's trimmed text as its database text.
    if (!error.isValid() || !error.nativeErrorCode().isEmpty())
        return error;
    // The driver's own text is "Unable to connect"; libpq's reason is in the database text.
    const QString text = error.databaseText().trimmed();
    return QSqlError(error.driverText(), text.isEmpty() ? error.driverText() : text, error.type(),
                     QStringLiteral("08001"));
}

} // namespace ServerConnection
