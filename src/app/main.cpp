/*
 * Starts the Qt application, shows the main menu window maximized, and runs until it quits.
 */
#include "app/formmenuutama.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Jagawisma"));
    FormMenuUtama window;
    window.showMaximized();
    return app.exec();
}
