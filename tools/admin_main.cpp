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

// A nightly job (cron) has no XDG_RUNTIME_DIR; Qt's note about it would be the first line of
// every report's error output, ahead of the tool's own, so it alone is left out.
void quietRuntimeDirNote(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtWarningMsg && text.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR")))
        return;
    Admin::write(stderr, qFormatLogMessage(type, context, text) + QLatin1Char('\n'));
}

} // namespace

int main(int argc, char** argv) {
    // The arguments as the bytes given: a path need not be valid UTF-8.
    QList<QByteArray> args;
    for (int i = 1; i < argc; ++i)
        args.append(QByteArray(argv[i]));
    // Drawing a report needs fonts, so a GUI application; a nightly job has no screen.
    std::unique_ptr<QCoreApplication> app;
    if (ReportCommands::needsGui(args)) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        qInstallMessageHandler(quietRuntimeDirNote);
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    QTranslator english;
    if (englishWanted() && english.load(QStringLiteral(":/i18n/jagawisma-admin_en.qm")))
        QCoreApplication::installTranslator(&english);
    return Admin::runCommand(args, Admin::programDatabase(), Admin::terminalReader(stdin, stderr),
                             stdout, stderr);
}
