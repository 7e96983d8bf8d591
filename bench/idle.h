#pragma once

#include <QString>

// The cost of sitting idle: a guard post leaves the main window open all shift, and whatever
// it does while nobody touches it, it does all day on a shared machine.
namespace Idle {

// CPU time (user and system, every thread of the process) while the event loop runs for
// `seconds` with the window shown and untouched.
struct CpuTimes {
    double ours; // the main window, signed in
    double bare; // a bare main window with a status bar
};

// Signs `code` in on a main window of its own, then lets it and the bare window idle in turn.
CpuTimes measure(const QString& code, const QString& password, int seconds);

} // namespace Idle
