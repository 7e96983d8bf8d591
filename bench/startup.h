#pragma once

#include <QProcess>
#include <QString>

#include <vector>

// The start-up figure, on each display the run has: always offscreen, and on a real X display
// when the benchmark was given one (DISPLAY set, as under xvfb-run) or started one (--xvfb).
namespace StartUp {

// The program's start-up and the bare window's, each started `runs` times in turn on one
// platform ("offscreen" or "xcb").
struct Times {
    QString platform;
    std::vector<double> ours, bare;
};

// An Xvfb of the benchmark's own, ended with the run.
class XServer {
public:
    XServer();
    ~XServer();
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;
    // ":N"; empty until started.
    const QString& display() const { return display_; }

private:
    QProcess process_;
    QString display_;
};

// Times on "offscreen", then on "xcb" when `display` is not empty.
std::vector<Times> measure(const QString& display, int runs);

} // namespace StartUp
