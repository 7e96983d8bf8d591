/*
 * Measures the CPU time spent in each second while a window idles. It first measures the
 * application's main window after a guard has signed in through its login form, then a bare main
 * window with a status bar label. Each window lives in its own block, so it is destroyed before
 * the next one is measured.
 */
#include "idle.h"

#include "lite.h"

#include "app/formmenuutama.h"
#include "signin/formlogin.h"

#include <QAbstractButton>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

#include <sys/resource.h>

namespace Idle {

namespace {

double cpuMs() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval& t) {
        // Seconds and microseconds become milliseconds: 2 s and 500000 us give 2500 ms.
        return double(t.tv_sec) * 1e3 + double(t.tv_usec) / 1e3;
    };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// The window has drawn itself and handled what showing it queued; then the loop runs alone.
std::vector<double> idleCpuMs(int seconds) {
    QTest::qWait(200);
    std::vector<double> perSecond;
    QEventLoop loop;
    QTimer second;
    double last = cpuMs();
    QObject::connect(&second, &QTimer::timeout, &loop, [&] {
        const double now = cpuMs();
        // Each tick records the CPU time used since the previous tick, starting from the reading
        // taken before the timer started.
        perSecond.push_back(now - last);
        last = now;
        if (int(perSecond.size()) == seconds)
            loop.quit();
    });
    second.start(1000);
    loop.exec();
    return perSecond;
}

template <typename T> T* named(QWidget* parent, const char* name) {
    T* found = parent->findChild<T*>(QString::fromUtf8(name));
    if (!found)
        benchFailure(QStringLiteral("no widget %1").arg(QString::fromUtf8(name)));
    return found;
}

} // namespace

CpuTimes measure(const QString& code, const QString& password, int seconds) {
    CpuTimes times{};
    {
        FormMenuUtama window;
        window.show();
        FormLogin* login = window.newSignIn();
        login->show();
        named<QLineEdit>(login, "Text1")->setText(code);
        named<QLineEdit>(login, "Text2")->setText(password);
        named<QAbstractButton>(login, "Command1")->click();
        // The second status panel showing the code is taken as proof that the sign-in succeeded.
        if (window.panelText(2) != code)
            benchFailure(QStringLiteral("idle: the guard was not signed in"));
        delete login;
        times.ours = idleCpuMs(seconds);
    }
    {
        QMainWindow window;
        window.statusBar()->addWidget(new QLabel(QStringLiteral("KODE")));
        window.setCentralWidget(new QWidget);
        window.show();
        times.bare = idleCpuMs(seconds);
    }
    return times;
}

} // namespace Idle
