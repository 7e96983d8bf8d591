#include "startup.h"

#include "firstpaint.h"
#include "lite.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcessEnvironment>

namespace StartUp {

namespace {

// One start, from the launch to the first paint the program reports. The program must have
// drawn on the platform it was given: a display that could not be opened must not pass for
// one that was measured.
double startOnce(const QString& program, const QProcessEnvironment& environment) {
    QProcess process;
    process.setProgram(program);
    process.setProcessEnvironment(environment);
    const long long start = FirstPaint::monotonicNs();
    process.start();
    if (!process.waitForFinished(60'000) || process.exitCode() != 0)
        benchFailure(QStringLiteral("%1 did not start: %2")
                         .arg(program, QString::fromUtf8(process.readAllStandardError())));
    const QList<QByteArray> words = process.readAllStandardOutput().trimmed().split(' ');
    if (words.size() != 3 || words[0] != "painted")
        benchFailure(QStringLiteral("%1 reported no paint").arg(program));
    const QString asked = environment.value(QStringLiteral("QT_QPA_PLATFORM"));
    if (QString::fromUtf8(words[2]) != asked)
        benchFailure(QStringLiteral("%1 drew on %2, not on %3")
                         .arg(program, QString::fromUtf8(words[2]), asked));
    return double(words[1].toLongLong() - start) / 1e6;
}

Times timesOn(const QString& platform, const QString& display, int runs) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    if (!display.isEmpty())
        environment.insert(QStringLiteral("DISPLAY"), display);
    const QDir dir(QCoreApplication::applicationDirPath());
    const QString ours = dir.filePath(QStringLiteral("jagawisma-bench-start"));
    const QString bare = dir.filePath(QStringLiteral("jagawisma-bench-bare"));
    // One of each first, so that neither pays for loading the libraries from disk.
    startOnce(ours, environment);
    startOnce(bare, environment);
    Times times{platform, {}, {}};
    for (int r = 0; r < runs; ++r) {
        times.ours.push_back(startOnce(ours, environment));
        times.bare.push_back(startOnce(bare, environment));
    }
    return times;
}

} // namespace

XServer::XServer() {
    // Xvfb picks a free display itself and writes its number on -displayfd once it takes
    // connections. The screen is a common office one, so a maximized window has its real size.
    process_.start(QStringLiteral("Xvfb"),
                   {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                    QStringLiteral("0"), QStringLiteral("1366x768x24"), QStringLiteral("-nolisten"),
                    QStringLiteral("tcp")});
    if (!process_.waitForStarted(10'000))
        benchFailure(QStringLiteral("Xvfb did not start (is the xvfb package installed?)"));
    QByteArray number;
    while (!number.contains('\n') && process_.waitForReadyRead(10'000))
        number += process_.readAllStandardOutput();
    bool ok = false;
    number.trimmed().toInt(&ok);
    if (!ok)
        benchFailure(QStringLiteral("Xvfb gave no display: ") +
                     QString::fromUtf8(process_.readAllStandardError()));
    display_ = QLatin1Char(':') + QString::fromLatin1(number.trimmed());
}

XServer::~XServer() {
    process_.terminate();
    if (!process_.waitForFinished(5'000))
        process_.kill();
    process_.waitForFinished(5'000);
}

std::vector<Times> measure(const QString& display, int runs) {
    std::vector<Times> all{timesOn(QStringLiteral("offscreen"), QString(), runs)};
    if (!display.isEmpty())
        all.push_back(timesOn(QStringLiteral("xcb"), display, runs));
    return all;
}

} // namespace StartUp
