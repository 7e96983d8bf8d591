// The main window: its menus, the lock, the status bar and the clock.
#include "support/fixture.h"

#include "app/formmenuutama.h"
#include "data/module1.h"
#include "shell/toolkit.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>
#include <QtTest>

class TestMainWindow : public QObject {
    Q_OBJECT

private slots:
    void startsLockedWithoutDatabase();
    void menusInOrderWithoutAccessKeys();
    void statusBarPanels();
    void unlockAndLock();
    void clockFillsPanels();
    void clockTickRepaintsTheClockAlone();
    void keluarAndFrameCloseEndTheProgram();

private:
    // Finds the action by object name among the window's children through the fixture's
    // child<QAction> and reports whether it is enabled, which shows the lock state of that menu or
    // item.
    static bool enabled(FormMenuUtama& w, const char* name) {
        return child<QAction>(&w, QString::fromLatin1(name))->isEnabled();
    }
};

void TestMainWindow::startsLockedWithoutDatabase() {
    QTemporaryDir empty;
    // This must come before the window is built, so that any path resolved at start-up points into
    // the empty folder; the isEmpty check below depends on it.
    Module1::setDirectoryForTesting(empty.path());
    FormMenuUtama w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QVERIFY(enabled(w, "MnFile"));
    QVERIFY(enabled(w, "MnLogin"));
    QVERIFY(enabled(w, "MnKeluar"));
    QVERIFY(!enabled(w, "MnLogout"));
    QVERIFY(!enabled(w, "MnMaster"));
    QVERIFY(!enabled(w, "MnPesan"));
    // Panels 2, 4 and 6 are the uncaptioned panels after KODE, NAMA and LEVEL (see
    // statusBarPanels), so they hold the signed-in guard's values.
    for (int panel : {2, 4, 6})
        QCOMPARE(w.panelText(panel), QString());
    // Start-up touched no database: nothing was created where the file would be.
    QVERIFY(QDir(empty.path()).isEmpty());
    QCOMPARE(w.windowTitle(), QStringLiteral("MenuUtamaAplikasiJagawisma"));
}

void TestMainWindow::menusInOrderWithoutAccessKeys() {
    FormMenuUtama w;
    QStringList bar;
    // Each entry is recorded as objectName=text, so one comparison checks the order, the names and
    // the captions together.
    for (QAction* a : w.menuBar()->actions())
        bar << a->objectName() + "=" + a->text();
    QCOMPARE(bar,
             (QStringList{"MnFile=File", "MnMaster=Master", "MnPesan=Pesan", "MnLaporan=Laporan"}));
    auto items = [&](const char* menu) {
        QStringList list;
        for (QAction* a : child<QMenu>(&w, QString::fromLatin1(menu))->actions())
            list << a->objectName() + "=" + a->text();
        return list;
    };
    QCOMPARE(items("MnFile"), (QStringList{"MnLogin=Login", "MnLogout=Logout", "MnKeluar=Keluar"}));
    QCOMPARE(items("MnMaster"),
             (QStringList{"MnSatpam=Satpam", "MnPetugaPos1=PetugasPos1",
                          "MnPetugasPos2=PetugasPos2", "MnPetugasPos3=PetugasPos3"}));
    QCOMPARE(
        items("MnLaporan"),
        (QStringList{"MnLaporanPos1=Laporan Harian Pos 1", "MnLaporanPos2=Laporan Harian Pos 2",
                     "MnLaporanPos3=Laporan Harian Pos 3", "MnLaporanPesan=Laporan Pesan Keamanan",
                     QStringLiteral("MnEksporCsv=Ekspor CSV…")}));
    // In Qt an '&' in action text marks an access key, so the test rejects it in every action's
    // text and also rejects any keyboard shortcut.
    for (QAction* a : w.findChildren<QAction*>()) {
        QVERIFY2(!a->text().contains('&'), qPrintable(a->text()));
        QVERIFY(a->shortcut().isEmpty());
    }
}

void TestMainWindow::statusBarPanels() {
    FormMenuUtama w;
    const QStringList captions{"KODE", "", "NAMA", "", "LEVEL", "", "JAM", "", "TANGGAL", ""};
    const int widths[] = {40, 96, 96, 96, 96, 96, 96, 96, 96, 96};
    // This only confirms that a status bar named STBar exists; the result is not used.
    child<QStatusBar>(&w, "STBar");
    for (int panel = 1; panel <= 10; ++panel) {
        auto* label = child<QLabel>(&w, QStringLiteral("Panel%1").arg(panel));
        // Odd panels carry the fixed captions, and even panels hold values, so only the odd ones
        // have their text checked; for example, panel 3 compares with captions[2], "NAMA".
        if (panel % 2)
            QCOMPARE(label->text(), captions[panel - 1]);
        QCOMPARE(label->minimumWidth(), widths[panel - 1]);
    }
}

void TestMainWindow::unlockAndLock() {
    // The logout is journaled: it needs a database, and must tell the guard nothing.
    DatabaseFixture db;
    QVERIFY(db.ok());
    // The recorder's message list must still be empty after logout, so a logout that shows any
    // message fails the test.
    MessageRecorder messages;
    FormMenuUtama w;
    // This fills the value panels as a sign-in would, so the test can see that logout clears them.
    w.setPanelText(2, "S01");
    w.setPanelText(4, "Budi");
    w.setPanelText(6, "USER");
    w.Terbuka();
    QVERIFY(!enabled(w, "MnLogin"));
    QVERIFY(enabled(w, "MnLogout"));
    QVERIFY(enabled(w, "MnMaster"));
    QVERIFY(enabled(w, "MnPesan"));
    QVERIFY(enabled(w, "MnLaporan"));
    QCOMPARE(w.panelText(4), QStringLiteral("Budi"));

    // Logout through the menu.
    child<QAction>(&w, "MnLogout")->trigger();
    QVERIFY(enabled(w, "MnLogin"));
    QVERIFY(!enabled(w, "MnLogout"));
    QVERIFY(!enabled(w, "MnMaster"));
    QVERIFY(!enabled(w, "MnPesan"));
    QVERIFY(!enabled(w, "MnLaporan"));
    for (int panel : {2, 4, 6})
        QCOMPARE(w.panelText(panel), QString());
    // Logout clears only the value panels; the caption in panel 1 stays.
    QCOMPARE(w.panelText(1), QStringLiteral("KODE"));
    QVERIFY2(messages.messages.isEmpty(), qPrintable(messages.messages.join('\n')));
}

void TestMainWindow::clockFillsPanels() {
    FormMenuUtama w;
    // The clock panel is empty right after construction, so it is filled by the timer, not by the
    // constructor.
    QCOMPARE(w.panelText(8), QString());
    QTRY_VERIFY_WITH_TIMEOUT(!w.panelText(8).isEmpty(), 1000);
    QCOMPARE(w.panelText(10),
             QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat));
    // Hours, minutes and seconds: the seconds change within a little over a second.
    const QString first = w.panelText(8);
    // The test needs at least three runs of digits: hours, minutes and seconds.
    QVERIFY(first.count(QRegularExpression("\\d+")) >= 3);
    QTRY_VERIFY_WITH_TIMEOUT(w.panelText(8) != first, 2500);
    // The clock wakes once a second, never more often, and what it shows is the time now:
    // read over several seconds, it is never behind by a whole second.
    auto* timer = child<QTimer>(&w, "Timer1");
    // The counter is connected after the window's own timer handling, so it counts timeouts only
    // from this point on.
    int ticks = 0;
    connect(timer, &QTimer::timeout, &w, [&] { ++ticks; });
    QElapsedTimer spent;
    spent.start();
    // Sampling every 37 ms for 3 seconds checks the shown seconds about 80 times.
    while (spent.elapsed() < 3000) {
        QTest::qWait(37);
        const QTime now = QTime::currentTime();
        const QString shown = w.panelText(8);
        // The third number shown is the seconds: now's, or the second just before while its
        // tick is due.
        QStringList numbers;
        for (auto it = QRegularExpression("\\d+").globalMatch(shown); it.hasNext();)
            numbers << it.next().captured();
        QVERIFY2(numbers.size() >= 3, qPrintable(shown));
        const int shownSeconds = numbers[2].toInt();
        // Adding 60 before the modulo handles the wrap at the minute: if now is second 0 and
        // second 59 is shown, (0 - 59 + 60) % 60 = 1, a lag of one that is allowed only in the
        // first 200 ms.
        const int lag = (now.second() - shownSeconds + 60) % 60;
        QVERIFY2(
            lag == 0 || (lag == 1 && now.msec() < 200),
            qPrintable(QStringLiteral("%1 shown at %2").arg(shown, now.toString("HH:mm:ss.zzz"))));
    }
    // A 1-second timer over a 3-second wait fires about three times; the test accepts one tick
    // fewer or one more.
    QVERIFY2(ticks >= 2 && ticks <= 4, qPrintable(QString::number(ticks)));
    // Logout leaves the clock alone.
    w.Terkunci();
    QVERIFY(!w.panelText(8).isEmpty());
}

namespace {
// The event filter is parented to the watched widget, so it is deleted with that widget; it counts
// paint events and collects the union of their regions in the widget's own coordinates.
class PaintCount : public QObject {
public:
    explicit PaintCount(QWidget* widget) : QObject(widget) { widget->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++count;
            painted += static_cast<QPaintEvent*>(event)->region();
        }
        // Returning false lets the widget still paint, so the window behaves as if it were not
        // being watched.
        return false;
    }

public:
    QRegion painted;
};
} // namespace

// The window sits open all shift: each second's tick draws the clock and leaves the other nine
// panels, and the status bar under them, undrawn.
void TestMainWindow::clockTickRepaintsTheClockAlone() {
    FormMenuUtama w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QTRY_VERIFY_WITH_TIMEOUT(!w.panelText(8).isEmpty(), 1000);
    // This extra wait lets the first paints after showing finish before the filters are installed,
    // so they are not counted.
    QTest::qWait(100);
    auto* bar = child<QStatusBar>(&w, "STBar");
    std::vector<PaintCount*> others;
    PaintCount* clock = nullptr;
    for (int panel = 1; panel <= 10; ++panel) {
        // others holds panels 1 to 7, 9 and 10 in that order, and clock is panel 8.
        auto* count = new PaintCount(child<QLabel>(&w, QStringLiteral("Panel%1").arg(panel)));
        if (panel == 8)
            clock = count;
        else
            others.push_back(count);
    }
    auto* barPaints = new PaintCount(bar);
    const QString first = w.panelText(8);
    // Waiting for two changes of text means two ticks have happened while being watched.
    QTRY_VERIFY_WITH_TIMEOUT(w.panelText(8) != first, 2500);
    const QString second = w.panelText(8);
    QTRY_VERIFY_WITH_TIMEOUT(w.panelText(8) != second, 2500);
    QTRY_VERIFY_WITH_TIMEOUT(clock->count >= 2, 1000);
    QTest::qWait(100);
    // The status bar draws only the background behind the clock.
    const QRect clockPlace = child<QLabel>(&w, "Panel8")->geometry();
    const QRect barPainted = barPaints->painted.boundingRect();
    QVERIFY2(clockPlace.contains(barPainted), qPrintable(QStringLiteral("%1,%2 %3x%4 painted")
                                                             .arg(barPainted.x())
                                                             .arg(barPainted.y())
                                                             .arg(barPainted.width())
                                                             .arg(barPainted.height())));
    // others skips panel 8, so index i is panel i+1 below 7 and panel i+2 from 7 on; for example,
    // index 7 is panel 9.
    for (int i = 0; i < int(others.size()); ++i)
        QVERIFY2(others[i]->count == 0,
                 qPrintable(QStringLiteral("panel %1").arg(i < 7 ? i + 1 : i + 2)));
    // The clock still shows the whole time, within the width the layout gave it.
    auto* shown = child<QLabel>(&w, "Panel8");
    // The text must be narrower than the label's contents rectangle, so the time is not clipped.
    QVERIFY(shown->fontMetrics().horizontalAdvance(shown->text()) < shown->contentsRect().width());
}

void TestMainWindow::keluarAndFrameCloseEndTheProgram() {
    int ended = 0;
    // The handler replaces the program's end, so each way of quitting can be counted without the
    // test process exiting.
    Toolkit::setEndHandler([&] { ++ended; });
    {
        FormMenuUtama w;
        w.show();
        child<QAction>(&w, "MnKeluar")->trigger();
        QCOMPARE(ended, 1);
        // Keluar must end the program both when locked and when unlocked; closing the window is
        // the third way counted.
        w.Terbuka();
        child<QAction>(&w, "MnKeluar")->trigger();
        QCOMPARE(ended, 2);
        w.close();
        QCOMPARE(ended, 3);
    }
    // Clearing the handler stops it from outliving the local ended that its lambda captures by
    // reference.
    Toolkit::setEndHandler({});
}

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
