// Drives the real, built program from inside its own process, for the tests that must run
// the program file itself (its place on disk is what they test). Loaded with LD_PRELOAD, it
// registers itself to run once the application object exists, and then signs in the way a
// guard does: File, Login, the code and password typed into the dialog, Login pressed. It
// writes what the guard is told and whether the program unlocked to standard output, and
// ends the program.
//
//   JAGAWISMA_DRIVE_CODE, JAGAWISMA_DRIVE_PASSWORD: what is typed (read by this driver only).
//
// Output lines: "pesan <text>" for each message box, then "terbuka" or "terkunci".
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

#include <unistd.h>

#include <cstdio>

namespace {

void say(const QString& line) {
    std::fprintf(stdout, "%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

QWidget* window(const QString& name) {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == name && w->isVisible())
            return w;
    }
    return nullptr;
}

template <typename T> T* named(QObject* parent, const char* name) {
    return parent ? parent->findChild<T*>(QString::fromLatin1(name)) : nullptr;
}

void press(QAbstractButton* button) {
    // Queued, so that a modal loop the button opens runs outside this timer's call.
    QMetaObject::invokeMethod(button, &QAbstractButton::click, Qt::QueuedConnection);
}

void drive() {
    auto* timer = new QTimer(QCoreApplication::instance());
    timer->setInterval(20);
    auto step = std::make_shared<int>(0);
    auto ticks = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [step, ticks] {
        if (++*ticks > 1500) {
            say(QStringLiteral("waktu habis"));
            ::_exit(3);
        }
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
                say(QStringLiteral("pesan ") + box->text());
                box->done(QMessageBox::Ok);
                return;
            }
        }
        QWidget* menu = window(QStringLiteral("FormMenuUtama"));
        QWidget* login = window(QStringLiteral("FormLogin"));
        switch (*step) {
        case 0:
            if (auto* action = named<QAction>(menu, "MnLogin")) {
                QMetaObject::invokeMethod(action, &QAction::trigger, Qt::QueuedConnection);
                *step = 1;
            }
            return;
        case 1:
            if (!login)
                return;
            named<QLineEdit>(login, "Text1")->setText(qEnvironmentVariable("JAGAWISMA_DRIVE_CODE"));
            named<QLineEdit>(login, "Text2")
                ->setText(qEnvironmentVariable("JAGAWISMA_DRIVE_PASSWORD"));
            press(named<QAbstractButton>(login, "Command1"));
            *step = 2;
            return;
        case 2:
            // One tick for the press; a refused sign-in leaves the dialog open: cancel it.
            *step = 3;
            return;
        default:
            if (login) {
                press(named<QAbstractButton>(login, "Command2"));
                return;
            }
            say(named<QAction>(menu, "MnLogout") && named<QAction>(menu, "MnLogout")->isEnabled()
                    ? QStringLiteral("terbuka")
                    : QStringLiteral("terkunci"));
            ::_exit(0);
        }
    });
    timer->start();
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(drive)
