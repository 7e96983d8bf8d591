#pragma once

#include <QRect>
#include <QSqlError>
#include <QString>

#include <functional>

class QMessageBox;
class QWidget;

// The few things every window needs from the toolkit, kept in one place so that tests can
// see what the user was told and so that every window measures in the same units.
namespace Toolkit {

// Shows a message box: one line of text, an OK button only, no icon, the application's
// title. Every message of the program goes through here.
void pesan(QWidget* parent, const QString& text);

// Tells the user that an action failed, with the engine's error number and text.
void pesanGalat(QWidget* parent, const QString& action, const QSqlError& error);

// The one-line text pesanGalat shows: the action, the engine's number and what went wrong.
QString teksGalat(const QString& action, const QSqlError& error);

// What went wrong, in Indonesian for the engine's common errors (locked, read-only, disk
// full, cannot open, not a database, damaged, taken key); the engine's own text for the rest.
QString teksMesin(const QSqlError& error);

// The box pesan shows, ready to be shown; for pictures and tests of its look.
QMessageBox* kotakPesan(QWidget* parent, const QString& text);

// Tests replace how messages are shown, to record them instead of opening a modal box.
// Returns the handler that was in place, so that it can be put back.
using MessageHandler = std::function<void(QWidget* parent, const QString& text)>;
MessageHandler setMessageHandler(MessageHandler handler);

// Ends the program at once, whatever windows are open. Tests replace it.
void akhiriProgram();
void setEndHandler(std::function<void()> handler);

// Positions are kept in twips, 15 to a pixel at 96 dots per inch.
constexpr int TwipsPerPixel = 15;
constexpr int px(int twips) {
    return (twips + TwipsPerPixel / 2) / TwipsPerPixel;
}
constexpr QRect twips(int left, int top, int width, int height) {
    return QRect(px(left), px(top), px(width), px(height));
}

} // namespace Toolkit
