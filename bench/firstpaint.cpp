#include "firstpaint.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QMetaObject>
#include <QWidget>

#include <cstdio>
#include <ctime>

namespace {

class PaintWatcher : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !seen_) {
            seen_ = true;
            // The paint event arrives before the widgets are drawn; a queued call runs once
            // the whole window has been painted and handed to the screen.
            QMetaObject::invokeMethod(
                this,
                [] {
                    // The platform too, so that the benchmark sees the display it asked for.
                    std::printf("painted %lld %s\n", FirstPaint::monotonicNs(),
                                qPrintable(QGuiApplication::platformName()));
                    std::fflush(stdout);
                    QCoreApplication::quit();
                },
                Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool seen_ = false;
};

} // namespace

namespace FirstPaint {

long long monotonicNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1'000'000'000LL + now.tv_nsec;
}

void reportThenQuit(QWidget* window) {
    window->installEventFilter(new PaintWatcher(window));
}

} // namespace FirstPaint
