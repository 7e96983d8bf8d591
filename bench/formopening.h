#pragma once

#include <QString>

#include <optional>
#include <vector>

// The opening of a post form from the main window's menu, taken as whole processes (a
// program's first opening pays for what later ones find ready): the first opening apart from
// later ones, each beside an empty window of the same size opened the same way.
namespace FormOpening {

struct Figure {
    QString name;
    QString unit;
    std::vector<double> samples;
    std::optional<std::vector<double>> baseline;
    QString goal = QStringLiteral("-");
    std::optional<bool> met = std::nullopt;
};

// Runs the opening program `runs` times over the database in `directory`.
std::vector<Figure> measure(const QString& directory, int runs);

} // namespace FormOpening
