#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

// Counts the paints of every widget of one window. A window is drawn in one pass over the
// widgets that changed; the event loop returns from that pass only when the window has been
// drawn whole, so the count going up is the moment the window is drawn again, whichever of
// its widgets had changed (after a save the grid is drawn again only if its lines changed).
class WindowPaints : public QObject {
public:
    explicit WindowPaints(QWidget* window) : QObject(window), window_(window) {
        QCoreApplication::instance()->installEventFilter(this);
    }
    int count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->window() == window_)
            ++count;
        return false;
    }

private:
    QWidget* window_;
};
