#pragma once

class QWidget;

// The start-up figures are taken as whole processes: the benchmark starts one of its small
// start-up programs and reads back the moment its window was first painted. The moment is
// on the system-wide monotonic clock, so both processes read the same clock.
namespace FirstPaint {

long long monotonicNs();

// After the window's first paint has been drawn and flushed, prints "painted <ns> <platform>"
// on standard output and ends the event loop.
void reportThenQuit(QWidget* window);

} // namespace FirstPaint
