/*
 * Creates the Jagawisma database, either as a file or, with --server, as a schema on a PostgreSQL
 * server. A file is made by createDatabase at the --db path or, without --db, at packageLinkTarget
 * of the default path beside the program. The server path reads the settings from the ini file and
 * opens a named connection. It refuses to touch a server that already has the tables, otherwise
 * creates the schema. It removes the connection before returning, whatever the outcome.
 */
#include "admincommands.h"
#include "admindatabase.h"
#include "data/serverconnection.h"
#include "data/serverschema.h"
#include "data/serversettings.h"
#include "openedfile.h"

#include <QFile>
#include <QSqlDatabase>

namespace Admin {

namespace {

// A fixed name, so ServerConnection::open, QSqlDatabase::database and removeDatabase all refer to
// the same registered connection.
const QString ServerConnectionName = QStringLiteral("jagawisma-admin-server");

int initServer(const Context& context) {
    const QString ini = iniPath(context);
    ServerSettings::Settings settings;
    if (const QString failure = ServerSettings::read(ini, settings); !failure.isEmpty())
        return context.fail(failure);
    // Settings that name no server cannot be used here. The message names the ini file and the
    // setting it lacks.
    if (!settings.server)
        return context.fail(
            Text::tr("%1 tidak menyebut server ([database] driver=postgresql)").arg(ini));
    const QString where = ServerSettings::describe(settings);
    int status = 0;
    {
        if (QSqlError failed = ServerConnection::open(ServerConnectionName, settings);
            failed.isValid()) {
            status = context.fail(
                Text::tr("tidak dapat tersambung ke %1 (%2)").arg(where, engineText(failed)));
        } else {
            // false means the connection is not opened again, because open above already opened
            // it.
            QSqlDatabase db = QSqlDatabase::database(ServerConnectionName, false);
            QSqlError error;
            // exists reports a query failure through error. That keeps "could not check" apart
            // from "no tables".
            if (ServerSchema::exists(db, error))
                status = context.fail(
                    Text::tr("%1 sudah berisi tabel Jagawisma; tidak ada yang diubah").arg(where));
            else if (error.isValid() || (error = ServerSchema::create(db)).isValid())
                status = context.fail(
                    Text::tr("skema tidak dibuat di %1 (%2)").arg(where, engineText(error)));
            else
                context.say(Text::tr("kelima tabel, jurnal, dan peran %1 dan %2 dibuat di %3")
                                .arg(QString::fromLatin1(ServerSchema::PostRole),
                                     QString::fromLatin1(ServerSchema::AdminRole), where));
            // Closed before removal, so nothing still holds the server connection.
            db.close();
        }
    }
    // Reached on every path after the open attempt, including a failed one.
    QSqlDatabase::removeDatabase(ServerConnectionName);
    return status;
}

} // namespace

Command initCommand() {
    return {
        "init",
        QT_TRANSLATE_NOOP("Admin",
                          "Membuat berkas basis data DBJgws.mdb dengan kelima tabelnya. Tanpa "
                          "--db berkas itu dibuat di samping program; bila di sana ada tautan "
                          "paket (di folder yang hanya dapat diubah root), berkas yang ditunjuk "
                          "tautan itu. Berkas hanya dapat dibaca dan ditulis pemiliknya (di folder "
                          "setgid grup jagawisma: juga oleh grup itu). Berkas yang sudah ada tidak "
                          "pernah disentuh."),
        {
            {"--db", QT_TRANSLATE_NOOP("Admin", "BERKAS"),
             QT_TRANSLATE_NOOP("Admin",
                               "Berkas basis data yang dibuat (bawaan: di samping program).")},
            {"--server", nullptr,
             QT_TRANSLATE_NOOP("Admin", "Membuat tabel, jurnal, dan peran di server PostgreSQL "
                                        "yang disebut jagawisma.ini, bukan berkas.")},
            IniOption,
        },
        [](const Context& context) {
            if (context.options.has("--server"))
                return initServer(context);
            // Bytes from --db are used exactly as given. Otherwise packageLinkTarget decides the
            // path from the default path beside the program.
            const QByteArray path = context.options.has("--db")
                                        ? context.options.bytes("--db")
                                        : packageLinkTarget(context.defaultDatabase);
            // Empty when neither --db nor a known program folder supplies a path.
            if (path.isEmpty())
                return context.fail(Text::tr("folder program tidak diketahui; berikan --db"));
            // createDatabase returns its error text, or an empty string on success.
            if (const QString failure = createDatabase(path); !failure.isEmpty())
                return context.fail(failure);
            context.say(Text::tr("%1 dibuat").arg(shown(path)));
            return 0;
        },
    };
}

} // namespace Admin
