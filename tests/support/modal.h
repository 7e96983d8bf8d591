#pragma once

#include <QPointer>
#include <QWidget>

// Put at the top of a callback that drives a modal window. When the callback ends, however
// it ends, the window it found is closed if it is still open: a failed check returns from the
// callback early, and the window would otherwise wait for a click that never comes until
// ctest's time-out. The failure is then reported at once.
class ClosesModalOnExit {
public:
    ClosesModalOnExit();
    ~ClosesModalOnExit();
    ClosesModalOnExit(const ClosesModalOnExit&) = delete;
    ClosesModalOnExit& operator=(const ClosesModalOnExit&) = delete;

private:
    QPointer<QWidget> modal_;
};
