#include "toolkit.h"

#include <QApplication>
#include <QMessageBox>

#include <utility>

namespace {

Toolkit::MessageHandler& messageHandler() {
    static Toolkit::MessageHandler handler;
    return handler;
}

std::function<void()>& endHandler() {
    static std::function<void()> handler;
    return handler;
}

} // namespace

namespace Toolkit {

void pesan(QWidget* parent, const QString& text) {
    if (messageHandler()) {
        messageHandler()(parent, text);
        return;
    }
    QMessageBox box(parent);
    box.setIcon(QMessageBox::NoIcon);
    box.setWindowTitle(QApplication::applicationDisplayName());
    box.setText(text);
    box.setTextFormat(Qt::PlainText);
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
}

QString teksGalat(const QString& action, const QSqlError& error) {
    QString code = error.nativeErrorCode();
    if (code.isEmpty())
        code = QStringLiteral("-");
    QString text = error.databaseText();
    if (text.isEmpty())
        text = error.driverText();
    // Keep the message on one line whatever the engine says.
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return QStringLiteral("%1 (galat %2: %3)").arg(action, code, text);
}

void pesanGalat(QWidget* parent, const QString& action, const QSqlError& error) {
    pesan(parent, teksGalat(action, error));
}

MessageHandler setMessageHandler(MessageHandler handler) {
    return std::exchange(messageHandler(), std::move(handler));
}

void akhiriProgram() {
    if (endHandler()) {
        endHandler()();
        return;
    }
    // exit() leaves every running event loop, modal ones included.
    QCoreApplication::exit(0);
}

void setEndHandler(std::function<void()> handler) {
    endHandler() = std::move(handler);
}

} // namespace Toolkit
