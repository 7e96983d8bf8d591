#include "admin.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList args = QCoreApplication::arguments();
    args.removeFirst();
    const QString defaultPath =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("DBJgws.mdb"));
    return Admin::run(args, defaultPath, Admin::terminalReader(stdin, stderr), stdout, stderr);
}
