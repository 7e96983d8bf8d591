#include "admin.h"
#include "reportcommands.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>

#include <cstdio>
#include <memory>

int main(int argc, char** argv) {
    // Drawing a report needs fonts, so a GUI application; a nightly job has no screen.
    std::unique_ptr<QCoreApplication> app;
    QStringList raw;
    for (int i = 1; i < argc; ++i)
        raw << QString::fromLocal8Bit(argv[i]);
    if (ReportCommands::needsGui(raw)) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    QStringList args = QCoreApplication::arguments();
    args.removeFirst();
    const QString defaultPath =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("DBJgws.mdb"));
    return Admin::run(args, defaultPath, Admin::terminalReader(stdin, stderr), stdout, stderr);
}
