/*
 * Starts the built admin tool with the given arguments, standard input and language settings,
 * waits for it, and returns its exit status with its decoded output and error text.
 */
#include "adminrun.h"

#include <QProcess>
#include <QProcessEnvironment>

QString adminProgram() {
    return qEnvironmentVariable("JAGAWISMA_BIN_DIR") + QStringLiteral("/jagawisma-admin");
}

AdminRun runAdmin(const QStringList& args, const QByteArray& input, const QStringList& locale) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // All four are cleared first, so only the settings passed in decide the tool's language.
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"})
        env.remove(QString::fromLatin1(name));
    for (const QString& setting : locale)
        env.insert(setting.section('=', 0, 0), setting.section('=', 1));
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(adminProgram(), args);
    process.write(input);
    process.closeWriteChannel();
    // It gets thirty seconds at most, and a hang stops the whole test run.
    if (!process.waitForFinished(30000))
        qFatal("jagawisma-admin did not finish");
    // A crash or kill reports -1 instead of an exit code.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromLocal8Bit(process.readAllStandardOutput()),
            QString::fromLocal8Bit(process.readAllStandardError())};
}
