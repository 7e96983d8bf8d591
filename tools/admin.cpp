#include "admin.h"

#include "admindatabase.h"

#include <QFile>

namespace Admin {

QString initDatabase(const QString& path) {
    return createDatabase(QFile::encodeName(path));
}

QString addGuard(const QString& path, const QString& code, const QString& name,
                 const QString& level, const QString& password) {
    return addGuardTo(QFile::encodeName(path), code, name, level, password);
}

int run(const QStringList& args, const QString& defaultPath, const PasswordReader& readPassword,
        std::FILE* out, std::FILE* err) {
    QList<QByteArray> bytes;
    for (const QString& arg : args)
        bytes.append(arg.toLocal8Bit());
    return runCommand(bytes, QFile::encodeName(defaultPath), readPassword, out, err);
}

} // namespace Admin
