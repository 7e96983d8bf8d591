/*
 * Reads the [database] section of an INI file into Settings, checking keys and values and
 * returning the first problem as an Indonesian sentence, and describes for a person where the data
 * lives. read resets settings before anything else, so a missing file, or a driver of sqlite or
 * none, leaves them at the local-file defaults. The key names are checked before any value is
 * read.
 */
#include "serversettings.h"

#include <QFileInfo>
#include <QSettings>
#include <QStringList>

namespace ServerSettings {

namespace {

const QString Section = QStringLiteral("database/");

// libpq's own values of sslmode.
const QStringList SslModes = {QStringLiteral("disable"),   QStringLiteral("allow"),
                              QStringLiteral("prefer"),    QStringLiteral("require"),
                              QStringLiteral("verify-ca"), QStringLiteral("verify-full")};

// Every key the section may hold; any other key is refused rather than ignored, and the comparison
// is case-sensitive.
const QStringList Known = {QStringLiteral("driver"), QStringLiteral("host"),
                           QStringLiteral("port"),   QStringLiteral("dbname"),
                           QStringLiteral("user"),   QStringLiteral("sslmode")};

} // namespace

QString read(const QString& iniPath, Settings& settings) {
    settings = Settings();
    const QFileInfo info(iniPath);
    if (!info.exists())
        return {};
    const QString name = info.fileName();
    if (!info.isFile() || !info.isReadable())
        return QStringLiteral("%1 tidak dapat dibaca").arg(name);
    QSettings ini(iniPath, QSettings::IniFormat);
    if (ini.status() != QSettings::NoError)
        return QStringLiteral("%1 tidak dapat dibaca: isinya bukan berkas INI").arg(name);
    ini.beginGroup(QStringLiteral("database"));
    const QStringList keys = ini.childKeys();
    ini.endGroup();
    for (const QString& key : keys) {
        // A password key is caught in any case of its letters, before the unknown-key check, so it
        // gets its own message pointing to the password file.
        if (key.compare(QLatin1String("password"), Qt::CaseInsensitive) == 0)
            return QStringLiteral("%1: kata sandi tidak boleh ditulis di berkas ini; simpan di "
                                  "~/.pgpass (mode 0600) atau di berkas yang ditunjuk PGPASSFILE")
                .arg(name);
        if (!Known.contains(key))
            return QStringLiteral("%1: kunci [database] %2 tidak dikenal").arg(name, key);
    }
    const QString driver = ini.value(Section + QStringLiteral("driver")).toString().trimmed();
    // No driver, or sqlite, means the local file: settings keep their defaults and no error is
    // given.
    if (driver.isEmpty() || driver == QLatin1String("sqlite"))
        return {};
    if (driver != QLatin1String("postgresql"))
        return QStringLiteral("%1: driver=%2 tidak dikenal (yang dikenal: postgresql, sqlite)")
            .arg(name, driver);

    settings.server = true;
    settings.host = ini.value(Section + QStringLiteral("host")).toString().trimmed();
    settings.dbname = ini.value(Section + QStringLiteral("dbname")).toString().trimmed();
    settings.user = ini.value(Section + QStringLiteral("user")).toString().trimmed();
    settings.sslmode = ini.value(Section + QStringLiteral("sslmode")).toString().trimmed();
    const QString port = ini.value(Section + QStringLiteral("port")).toString().trimmed();
    // An empty port keeps 5432; "80a" fails toInt and "70000" is out of range, and both are
    // refused.
    if (!port.isEmpty()) {
        bool number = false;
        settings.port = port.toInt(&number);
        if (!number || settings.port < 1 || settings.port > 65535)
            return QStringLiteral("%1: port=%2 bukan nomor port").arg(name, port);
    }
    if (settings.dbname.isEmpty())
        return QStringLiteral("%1: dbname belum diisi").arg(name);
    // An empty sslmode is left to libpq; any other value must be one of the six, exactly as
    // written.
    if (!settings.sslmode.isEmpty() && !SslModes.contains(settings.sslmode))
        return QStringLiteral("%1: sslmode=%2 tidak dikenal (yang dikenal: %3)")
            .arg(name, settings.sslmode, SslModes.join(QStringLiteral(", ")));
    return {};
}

QString describe(const Settings& settings) {
    // With an empty host, port 5432 and dbname jaga this gives "server localhost:5432, basis data
    // jaga".
    if (!settings.server)
        return QStringLiteral("berkas lokal");
    return QStringLiteral("server %1:%2, basis data %3")
        .arg(settings.host.isEmpty() ? QStringLiteral("localhost") : settings.host)
        .arg(settings.port)
        .arg(settings.dbname);
}

} // namespace ServerSettings
