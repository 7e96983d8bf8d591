#include "dailybackup.h"

#include "data/backup.h"
#include "data/module1.h"
#include "shell/toolkit.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QPointer>
#include <QThread>
#include <QWidget>

namespace {

struct State {
    QThread* thread = nullptr; // the copy being made, or none
    QDate today;               // the test's date; invalid: the real one
    QDate toldFailureOn;       // a failure is told once a day, however often it recurs
    bool waitAdded = false;
    bool enabled = true;
};

State& state() {
    static State s;
    return s;
}

// The program does not end under a copy half made: the temporary file would stay behind.
void waitAtExit() {
    State& s = state();
    if (s.thread) {
        s.thread->wait();
        delete s.thread;
        s.thread = nullptr;
    }
}

void finished(const QPointer<QWidget>& parent, const QDate& day, const QString& error) {
    State& s = state();
    if (s.thread) {
        s.thread->wait();
        s.thread->deleteLater();
        s.thread = nullptr;
    }
    if (error.isEmpty() || s.toldFailureOn == day)
        return;
    s.toldFailureOn = day;
    Toolkit::pesan(parent.data(),
                   QStringLiteral("Cadangan harian basis data tidak dapat dibuat: %1").arg(error));
}

} // namespace

namespace DailyBackup {

void startIfDue(QWidget* parent) {
    State& s = state();
    if (s.thread || !s.enabled)
        return;
    if (!s.waitAdded) {
        qAddPostRoutine(&waitAtExit);
        s.waitAdded = true;
    }
    const QDate day = s.today.isValid() ? s.today : QDate::currentDate();
    const QString database = Module1::databasePath();
    // Without the file there is nothing to keep; the next operation tells why it is gone.
    if (!QFileInfo::exists(database))
        return;
    const QPointer<QWidget> window(parent);
    s.thread = QThread::create([database, day, window] {
        // Its own connection, opened and closed inside Backup.
        const Backup::Result result = Backup::daily(database, day, Kept);
        const QString error = result.error;
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [window, day, error] { finished(window, day, error); },
            Qt::QueuedConnection);
    });
    s.thread->start(QThread::LowPriority);
}

void setTodayForTesting(const QDate& day) {
    state().today = day;
}

void setEnabledForTesting(bool enabled) {
    state().enabled = enabled;
}

bool waitForTesting(int milliseconds) {
    QDeadlineTimer deadline(milliseconds);
    while (state().thread) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return true;
}

} // namespace DailyBackup
