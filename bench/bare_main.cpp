// The start-up baseline: the least a Qt Widgets program with a main window can do.
#include "firstpaint.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.menuBar()->addMenu(QStringLiteral("File"));
    window.menuBar()->addMenu(QStringLiteral("Master"));
    window.statusBar()->addWidget(new QLabel(QStringLiteral("KODE")));
    window.setCentralWidget(new QWidget);
    FirstPaint::reportThenQuit(&window);
    window.showMaximized();
    return app.exec();
}
