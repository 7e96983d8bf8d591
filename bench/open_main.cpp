// A post form opened from the main window's menu, as a guard opens it: the first opening of
// the process (the form is made, loaded and shown) and then later ones (the same form shown
// again after Tutup). Prints one line per opening:
//   opening <n> <trigger ns> <shown ns> <drawn ns> <rss KB before> <rss KB after>
// With --bare the menu item opens an empty dialog of the same size instead: the baseline.
// --idle-ms gives the main window longer than 150 ms to settle (under valgrind).
#include "firstpaint.h"

#include "app/formmenuutama.h"
#include "data/module1.h"
#include "shell/dailybackup.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QMetaObject>
#include <QPointer>
#include <QTimer>

#include <cstdio>

namespace {

// Resident memory of the whole process, from /proc/self/status.
long long rssKb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine()) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

// Watches the whole application for the window being opened: when it is shown, and when its
// first paint has been drawn and handed to the screen; then closes it again.
class OpeningWatcher : public QObject {
public:
    explicit OpeningWatcher(QString objectName) : objectName_(std::move(objectName)) {
        qApp->installEventFilter(this);
    }
    long long shownNs = 0;
    long long drawnNs = 0;
    long long rssAfter = 0;
    void reset() {
        shownNs = drawnNs = rssAfter = 0;
        painted_ = false;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if ((event->type() != QEvent::Show && event->type() != QEvent::Paint) ||
            !watched->isWidgetType())
            return false;
        // The window itself may never be painted: the photograph covers it.
        QWidget* window = static_cast<QWidget*>(watched)->window();
        if (window->objectName() != objectName_)
            return false;
        if (event->type() == QEvent::Show && watched == window && shownNs == 0)
            shownNs = FirstPaint::monotonicNs();
        if (event->type() == QEvent::Paint && !painted_) {
            painted_ = true;
            // The paint event comes before the children are drawn; a queued call runs once
            // the whole window has been painted and flushed.
            QPointer<QWidget> shown(window);
            QMetaObject::invokeMethod(
                this,
                [this, shown] {
                    drawnNs = FirstPaint::monotonicNs();
                    rssAfter = rssKb();
                    if (shown)
                        shown->hide();
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    QString objectName_;
    bool painted_ = false;
};

void runFor(int ms) {
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Jagawisma"));
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: jagawisma-bench-open DIR OPENINGS [--bare] [--idle-ms MS]\n");
        return 2;
    }
    Module1::setDirectoryForTesting(args[1]);
    DailyBackup::setEnabledForTesting(false);
    const int openings = std::max(1, args[2].toInt());
    const bool bare = args.contains(QStringLiteral("--bare"));
    // Under valgrind the main window needs far longer to be drawn and idle.
    const qsizetype idleAt = args.indexOf(QStringLiteral("--idle-ms"));
    const int idleMs = idleAt > 0 ? args.value(idleAt + 1).toInt() : 150;

    FormMenuUtama window;
    window.showMaximized();
    window.Terbuka();
    // The main window drawn and idle, as a guard finds it before choosing the menu item.
    runFor(idleMs);

    auto* item = window.findChild<QAction*>(QStringLiteral("MnPetugaPos1"));
    if (!item) {
        std::fprintf(stderr, "no menu item MnPetugaPos1\n");
        return 1;
    }
    QPointer<QDialog> empty;
    if (bare) {
        // The same menu item, its own handler replaced by one that opens an empty window of
        // the post form's size: what any window costs to open.
        item->disconnect();
        QObject::connect(item, &QAction::triggered, &window, [&] {
            if (!empty) {
                empty = new QDialog(&window, Qt::Dialog | Qt::FramelessWindowHint);
                empty->setObjectName(QStringLiteral("FormMasterPetugasPos1"));
                empty->setFixedSize(940, 560);
            }
            empty->exec();
        });
    }
    OpeningWatcher watcher(QStringLiteral("FormMasterPetugasPos1"));
    for (int n = 0; n < openings; ++n) {
        watcher.reset();
        const long long before = rssKb();
        const long long start = FirstPaint::monotonicNs();
        item->trigger();
        if (watcher.drawnNs == 0) {
            std::fprintf(stderr, "the form was never drawn\n");
            return 1;
        }
        std::printf("opening %d %lld %lld %lld %lld %lld\n", n, start, watcher.shownNs,
                    watcher.drawnNs, before, watcher.rssAfter);
        std::fflush(stdout);
        runFor(30);
    }
    return 0;
}
