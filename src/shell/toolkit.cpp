#include "toolkit.h"

#include "fonts.h"
#include "messages.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>

#include <memory>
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
    const std::unique_ptr<QMessageBox> box(kotakPesan(parent, text));
    box->exec();
}

QMessageBox* kotakPesan(QWidget* parent, const QString& text) {
    auto* box = new QMessageBox(parent);
    box->setIcon(QMessageBox::NoIcon);
    box->setWindowTitle(QApplication::applicationDisplayName());
    box->setTextFormat(Qt::PlainText);
    box->setText(text);
    box->setStandardButtons(QMessageBox::Ok);
    // Some desktop styles put a tick on OK; the program's boxes carry no picture at all.
    box->button(QMessageBox::Ok)->setIcon(QIcon());
    box->setFont(Fonts::program());
    return box;
}

QString teksMesin(const QSqlError& error) {
    QString text = error.databaseText();
    if (text.isEmpty())
        text = error.driverText();
    // The data layer's own explanations (an Access file, a missing journal or column) carry
    // the same text as driver and engine text, and are already written for the guard.
    const bool ownText = error.driverText() == error.databaseText();
    bool numbered = false;
    const int code = error.nativeErrorCode().toInt(&numbered);
    if (numbered && !ownText) {
        // The engine's extended numbers keep its primary number in their low byte.
        switch (code & 0xff) {
        case 5: // busy
        case 6: // locked
            return Messages::Mesin::Terkunci;
        case 8:
            return Messages::Mesin::HanyaBaca;
        case 11:
            return Messages::Mesin::Rusak;
        case 13:
            return Messages::Mesin::DiskPenuh;
        case 14:
            return Messages::Mesin::TidakBisaDibuka;
        case 26:
            return Messages::Mesin::BukanBerkasData;
        }
        // A primary key (1555) or a unique index (2067): the engine names the column last.
        if (code == 1555 || code == 2067) {
            const qsizetype colon = text.lastIndexOf(QLatin1String(": "));
            return colon < 0 ? Messages::Mesin::KunciDipakai
                             : Messages::Mesin::KunciDipakai + text.mid(colon);
        }
    }
    return text;
}

QString teksGalat(const QString& action, const QSqlError& error) {
    QString code = error.nativeErrorCode();
    if (code.isEmpty())
        code = QStringLiteral("-");
    QString text = teksMesin(error);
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
