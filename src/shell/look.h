#pragma once

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QWidget>

class QAbstractButton;
class QDialog;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMainWindow;
class QTableView;

// The look the windows share: background photographs drawn at their own size from the
// top-left corner, and the colours and fonts of their controls. Windows name their own
// pictures and colours and leave the rest to these functions.
namespace Look {

// Makes the pictures and fonts ready and gives the whole program its one font; every window
// calls it, the work is done once.
void ensureReady();

// Loads the fonts of the record forms and draws their letters once off screen, so that the
// first form a guard opens finds them ready. Done once; costs a few milliseconds.
void prepareFormFonts();
// Calls prepareFormFonts once the window has been painted for the first time and the event
// loop is free again: the window appears no later for it.
void prepareFormFontsAfterFirstPaint(QWidget* window);

// A surface that draws a picture at its own size from its top-left corner, neither
// stretched nor tiled; beyond the picture the back colour shows.
class PictureSurface : public QWidget {
public:
    explicit PictureSurface(QWidget* parent = nullptr);
    // Drawn from the image's own pixels: an image over the program's baked pictures is
    // shown without a copy.
    void setPicture(const QImage& picture);
    QPixmap picture() const { return QPixmap::fromImage(picture_); }
    // The image drawn, as held: over the baked pixels when the picture is baked.
    const QImage& image() const { return picture_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QImage picture_;
};

// A picture from the program's resources (an empty pixmap if it is missing).
QPixmap picture(const QString& name);

// The desktop's colours, by the names the layouts use.
QColor buttonFace();
QColor buttonText();
QColor highlightedText();
QColor windowBackground();
inline QColor lightGrey() {
    return QColor(192, 192, 192);
}

// The font of every control whose layout names no other: "MS Sans Serif" 8.25 pt.
QFont standardFont();

// The main window's client area: the photograph and the banner Picture1.
QWidget* mainBackground(QMainWindow* window);
void applyMainWindow(QMainWindow* window);

// A window without border or title bar, so it can be neither moved nor resized, placed
// each time it is shown centred on the screen or on the window that owns it.
enum class Centre { Screen, Owner };
void makeBorderless(QDialog* window, Centre centre);
void centre(QWidget* window, Centre on);
QPoint centredPosition(const QWidget* window, Centre on);

// The window's back colour and its standard font.
void setWindow(QWidget* window, const QColor& backColour);
// A photograph behind every control of the window, from its top-left corner.
PictureSurface* addBackground(QWidget* window, const QString& picture);

// A record form's title: bold, centred, the photograph showing around its letters.
void styleTitle(QLabel* label, qreal pointSize);
// A field label: regular, in a single-line box; transparent unless a back colour is given.
// Transparent, it carries a faint light shadow that keeps it readable over the photograph.
void styleFieldLabel(QLabel* label, const QColor& backColour = QColor());
// An opaque label in the standard font, left-aligned.
void styleOpaqueLabel(QLabel* label, const QColor& backColour, bool bold);
// A button whose back colour shows (a graphical button).
void setButtonColour(QAbstractButton* button, const QColor& backColour);
// A record-form button: icon above, caption below in "MV Boli", on light grey. Disabled, it
// keeps a readable mid-grey caption and a greyed icon on the button's own face.
void stylePictureButton(QAbstractButton* button, const QString& icon, qreal captionPoints);
// The colour of a disabled button's caption, as the desktop draws it on a grey face.
inline QColor disabledText() {
    return QColor(128, 128, 128);
}
// The picture a disabled button shows: grey, its background (the icon's light-grey corner
// colour) transparent so the face shows through.
QPixmap greyed(const QPixmap& icon);
// A text field whose every character shows as "*".
void stylePasswordField(QLineEdit* field);
// A text field taller than a label row keeps its text on the first row, level with the
// label beside it, instead of centred in its height.
void styleTextField(QLineEdit* field, int labelRowHeight);
void styleFrame(QGroupBox* frame, const QColor& backColour);
void styleGrid(QTableView* grid, const QColor& backColour);
// The arrow of a data control: a triangle pointing left or right, with a bar at its tip
// for the arrows that go to the first or last row.
QIcon navigationIcon(Qt::ArrowType direction, bool toEnd);

} // namespace Look
