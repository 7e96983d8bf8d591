// The program's own start path, as src/main.cpp takes it, with a report of the first paint.
#include "firstpaint.h"

#include "app/formmenuutama.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Jagawisma"));
    FormMenuUtama window;
    FirstPaint::reportThenQuit(&window);
    window.showMaximized();
    return app.exec();
}
