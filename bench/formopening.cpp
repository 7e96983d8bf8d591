/*
 * Times the post form's opening from the main window's menu by starting the jagawisma-bench-open
 * program next to this executable and parsing what it prints. run turns one process's output into
 * Opening records, and measure alternates normal and bare processes, gathers their samples and
 * builds the Figures. Goals are judged on the median of the normal samples only.
 */
#include "formopening.h"

#include "lite.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>

#include <algorithm>

namespace FormOpening {

namespace {

// Each process opens the form once and then this many times more.
constexpr int LaterOpenings = 3;

// One reported opening: milliseconds from the menu trigger, and MB of resident growth.
struct Opening {
    double shownMs;
    double drawnMs;
    double rssMb;
};

std::vector<Opening> run(const QString& directory, bool bare) {
    QProcess process;
    process.setProgram(QDir(QCoreApplication::applicationDirPath())
                           .filePath(QStringLiteral("jagawisma-bench-open")));
    QStringList arguments{directory, QString::number(1 + LaterOpenings)};
    if (bare)
        arguments << QStringLiteral("--bare");
    process.setArguments(arguments);
    process.start();
    if (!process.waitForFinished(120'000) || process.exitCode() != 0)
        benchFailure(QStringLiteral("the opening program failed: %1")
                         .arg(QString::fromUtf8(process.readAllStandardError())));
    std::vector<Opening> openings;
    for (const QByteArray& line : process.readAllStandardOutput().split('\n')) {
        // Lines that are not seven fields beginning with "opening" are skipped, such as the empty
        // piece after the last newline.
        const QList<QByteArray> f = line.trimmed().split(' ');
        if (f.size() != 7 || f[0] != "opening")
            continue;
        const double start = f[2].toDouble();
        // With start 1000000000, shown 1004500000, and RSS of 51200 then 53248 KB, the record is
        // 4.5 ms shown and 2 MB grown.
        openings.push_back({(f[3].toDouble() - start) / 1e6, (f[4].toDouble() - start) / 1e6,
                            (f[6].toDouble() - f[5].toDouble()) / 1024.0});
    }
    // A process that exits cleanly but prints too few lines still ends the benchmark, so the
    // indexes used in measure always stay in range.
    if (openings.size() != std::size_t(1 + LaterOpenings))
        benchFailure(
            QStringLiteral("the opening program reported %1 openings").arg(openings.size()));
    return openings;
}

// Sorts its own copy: {3,1,2} gives 2, {4,1,3,2} gives 2.5, and an empty list gives 0.
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty()      ? 0
           : v.size() % 2 ? v[v.size() / 2]
                          : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

} // namespace

std::vector<Figure> measure(const QString& directory, int runs) {
    // One of each first, so that neither pays for loading the libraries from disk.
    run(directory, false);
    run(directory, true);
    std::vector<double> firstShown, firstDrawn, firstMb, laterShown, laterDrawn;
    std::vector<double> bareFirstShown, bareFirstDrawn, bareFirstMb, bareLaterShown, bareLaterDrawn;
    // Each round runs the normal process and then the bare one, so their samples are taken side by
    // side.
    for (int r = 0; r < runs; ++r) {
        const std::vector<Opening> ours = run(directory, false);
        const std::vector<Opening> bare = run(directory, true);
        firstShown.push_back(ours[0].shownMs);
        firstDrawn.push_back(ours[0].drawnMs);
        firstMb.push_back(ours[0].rssMb);
        bareFirstShown.push_back(bare[0].shownMs);
        bareFirstDrawn.push_back(bare[0].drawnMs);
        bareFirstMb.push_back(bare[0].rssMb);
        // Openings after the first are pooled across rounds, so each later figure holds three
        // samples per round.
        for (std::size_t i = 1; i < ours.size(); ++i) {
            laterShown.push_back(ours[i].shownMs);
            laterDrawn.push_back(ours[i].drawnMs);
            bareLaterShown.push_back(bare[i].shownMs);
            bareLaterDrawn.push_back(bare[i].drawnMs);
        }
    }
    const QString menu = QStringLiteral("post 1 form from the menu (vs empty window): ");
    return {
        {menu + QStringLiteral("first opening, to appear"), QStringLiteral("ms"), firstShown,
         bareFirstShown, QStringLiteral("<= 10 ms"), median(firstShown) <= 10},
        {menu + QStringLiteral("first opening, to drawn"), QStringLiteral("ms"), firstDrawn,
         bareFirstDrawn, QStringLiteral("<= 20 ms"), median(firstDrawn) <= 20},
        {menu + QStringLiteral("first opening, RSS growth"), QStringLiteral("MB"), firstMb,
         bareFirstMb, QStringLiteral("<= 4 MB"), median(firstMb) <= 4},
        {menu + QStringLiteral("later openings, to appear"), QStringLiteral("ms"), laterShown,
         bareLaterShown, QStringLiteral("-"), std::nullopt},
        {menu + QStringLiteral("later openings, to drawn"), QStringLiteral("ms"), laterDrawn,
         bareLaterDrawn, QStringLiteral("-"), std::nullopt},
    };
}

} // namespace FormOpening
