#include "admin.h"
#include "admindatabase.h"
#include "reportcommands.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTranslator>

#include <cstdio>
#include <memory>

namespace {

// The first of these that is set decides; LANGUAGE may list several, the first counts.
bool englishWanted() {
    for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QByteArray value = qgetenv(variable);
        if (value.isEmpty())
            continue;
        const QByteArray first = value.split(':').first();
        return first == "en" || first.startsWith("en_") || first.startsWith("en.") ||
               first.startsWith("en@");
    }
    return false;
}

} // namespace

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
    QTranslator english;
    if (englishWanted() && english.load(QStringLiteral(":/i18n/jagawisma-admin_en.qm")))
        QCoreApplication::installTranslator(&english);
    // The arguments as the bytes given: a path need not be valid UTF-8.
    QList<QByteArray> args;
    for (int i = 1; i < argc; ++i)
        args.append(QByteArray(argv[i]));
    return Admin::runCommand(args, Admin::programDatabase(), Admin::terminalReader(stdin, stderr),
                             stdout, stderr);
}
