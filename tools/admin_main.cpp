#include "admin.h"
#include "admindatabase.h"

#include <QCoreApplication>
#include <QTranslator>

#include <cstdio>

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
    QCoreApplication app(argc, argv);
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
