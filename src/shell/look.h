#pragma once

#include <QColor>
#include <QPixmap>
#include <QWidget>

class QMainWindow;

// The look the windows share: background photographs drawn at their own size from the
// top-left corner, and the colours and fonts of their controls.
namespace Look {

// Makes the pictures and fonts ready; every window calls it, the work is done once.
void ensureReady();

// A surface that draws a picture at its own size from its top-left corner, neither
// stretched nor tiled; beyond the picture the back colour shows.
class PictureSurface : public QWidget {
public:
    explicit PictureSurface(QWidget* parent = nullptr);
    void setPicture(const QPixmap& picture);
    const QPixmap& picture() const { return picture_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap picture_;
};

// A picture from the program's resources (an empty pixmap if it is missing).
QPixmap picture(const QString& name);

// The main window's client area: the photograph and the banner Picture1.
QWidget* mainBackground(QMainWindow* window);
void applyMainWindow(QMainWindow* window);

} // namespace Look
