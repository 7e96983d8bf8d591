#pragma once

#include <QString>

// The cost of sitting idle: a guard post leaves the main window open all shift, and whatever
// it does while nobody touches it, it does all day on a shared machine.
namespace Idle {

// CPU time (user and system, every thread of the process) of each second while the event loop
// runs for `seconds` with the window shown and untouched. Each second is read apart: on a
// shared virtual machine a second now and then is charged tens of milliseconds that no
// instruction of the process accounts for (callgrind counts about 0.2 M instructions a
// tick), in the bare window too, and one such second would decide a single total.
#include <vector>
struct CpuTimes {
    std::vector<double> ours; // the main window, signed in
    std::vector<double> bare; // a bare main window with a status bar
};

// Signs `code` in on a main window of its own, then lets it and the bare window idle in turn.
CpuTimes measure(const QString& code, const QString& password, int seconds);

} // namespace Idle
