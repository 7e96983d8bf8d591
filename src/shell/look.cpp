#include "look.h"

#include "bakedpictures.h"
#include "fonts.h"
#include "mainpictures.h"
#include "toolkit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QGraphicsEffect>
#include <QGroupBox>
#include <QHeaderView>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QProxyStyle>
#include <QScreen>
#include <QTableView>
#include <QTimer>
#include <QToolButton>

#include <qdrawutil.h>

#include <algorithm>
#include <cstdlib>

// Resources of a static library must be registered by name, outside any namespace.
static void initPictures() {
    Q_INIT_RESOURCE(pictures);
}

namespace Look {

namespace {

// Places a window anew each time it is shown, before it appears on the screen; the user
// cannot move a borderless window, so this is where it stays. A window manager may report a
// just-mapped borderless window at another place (its frame's corner, or 0,0) while drawing
// it where it was asked to; the window is then placed again, so that the position the
// program holds, and opens its drop-down lists from, is the one on the screen.
class Centring : public QObject {
public:
    Centring(QWidget* window, Centre on) : QObject(window), on_(on) {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != parent())
            return false;
        auto* window = static_cast<QWidget*>(watched);
        switch (event->type()) {
        case QEvent::Show:
            // Known before the move, so that the move's own event finds it in place.
            target_ = centredPosition(window, on_);
            corrections_ = 0;
            window->move(target_);
            break;
        case QEvent::Move:
            // A few tries per showing: a manager that insists is not fought for ever.
            // Put back once the platform has finished reporting the move.
            if (window->isVisible() && window->pos() != target_ && corrections_ < 4) {
                ++corrections_;
                QTimer::singleShot(0, this, [this, window] {
                    if (window->isVisible() && window->pos() != target_)
                        window->move(target_);
                });
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    Centre on_;
    QPoint target_;
    int corrections_ = 0;
};

// Buttons of graphical style: the face is filled with the button's own back colour, flat,
// inside the raised edge of a desktop button, as the layouts' colours were chosen for. The
// usual styles shade the face and would turn pure green into pale green.
class GraphicalStyle : public QProxyStyle {
public:
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        if (element != PE_PanelButtonCommand && element != PE_PanelButtonTool &&
            element != PE_PanelButtonBevel) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            return;
        }
        const bool down = option->state & (State_Sunken | State_On);
        const QBrush face = option->palette.brush(QPalette::Button);
        qDrawWinButton(painter, option->rect, option->palette, down, &face);
    }
};

// Every character of a password field shows as "*", whatever the desktop's own choice.
class PasswordStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_LineEdit_PasswordCharacter)
            return '*';
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

QStyle* passwordStyle() {
    static QPointer<QStyle> style;
    if (!style) {
        style = new PasswordStyle;
        style->setParent(QCoreApplication::instance());
    }
    return style;
}

QStyle* graphicalStyle() {
    static QPointer<QStyle> style;
    if (!style) {
        style = new GraphicalStyle;
        style->setParent(QCoreApplication::instance());
    }
    return style;
}

// A faint light shadow one pixel below and right of the letters and the box of a transparent
// label: it keeps the caption readable over the dark roads and roofs of the photograph
// without drawing a second outline around it.
//
// The label and its shadow are kept drawn and only drawn again when something the label shows
// has changed: the field beside a label overlaps its rim, so every change of the field would
// otherwise draw the label twice over, off screen, again.
class SoftShadow : public QGraphicsEffect {
public:
    explicit SoftShadow(QObject* parent) : QGraphicsEffect(parent) {}

    QRectF boundingRectFor(const QRectF& rect) const override { return rect.adjusted(0, 0, 1, 1); }

protected:
    void draw(QPainter* painter) override {
        const QTransform transform = painter->worldTransform();
        const Shown now = shownNow(painter);
        if (!now.label || !(now == shown_) || source_.isNull()) {
            source_ = sourcePixmap(Qt::DeviceCoordinates, &offset_,
                                   QGraphicsEffect::PadToEffectiveBoundingRect);
            shown_ = now;
            if (source_.isNull())
                return;
            shadow_ = QPixmap(source_.size());
            shadow_.setDevicePixelRatio(source_.devicePixelRatio());
            shadow_.fill(Qt::transparent);
            QPainter tint(&shadow_);
            tint.drawPixmap(0, 0, source_);
            tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
            tint.fillRect(shadow_.rect(), QColor(255, 255, 255, 110));
        }
        painter->setWorldTransform(QTransform());
        painter->drawPixmap(offset_ + QPoint(1, 1), shadow_);
        painter->drawPixmap(offset_, source_);
        painter->setWorldTransform(transform);
    }

private:
    // Everything a label's drawing depends on, and where on the device it is drawn.
    struct Shown {
        QString text;
        QSize size;
        QFont font;
        qint64 palette = 0;
        bool enabled = false;
        int frame = 0;
        int alignment = 0;
        int indent = 0;
        QTransform transform;
        qreal ratio = 0;
        const QPaintDevice* device = nullptr;
        bool label = false;
        bool operator==(const Shown& o) const {
            return text == o.text && size == o.size && font == o.font && palette == o.palette &&
                   enabled == o.enabled && frame == o.frame && alignment == o.alignment &&
                   indent == o.indent && transform == o.transform && ratio == o.ratio &&
                   device == o.device;
        }
    };

    Shown shownNow(const QPainter* painter) const {
        const auto* label = qobject_cast<const QLabel*>(parent());
        // Anything but a label is drawn afresh each time.
        if (!label)
            return {};
        return {label->text(),
                label->size(),
                label->font(),
                label->palette().cacheKey(),
                label->isEnabled(),
                label->frameStyle(),
                int(label->alignment()),
                label->indent(),
                painter->worldTransform(),
                painter->device()->devicePixelRatio(),
                painter->device(),
                true};
    }

    Shown shown_;
    QPixmap source_;
    QPixmap shadow_;
    QPoint offset_;
};

void setRole(QWidget* widget, QPalette::ColorRole role, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(role, colour);
    widget->setPalette(palette);
}

QColor systemColour(QPalette::ColorRole role) {
    return QApplication::palette().color(QPalette::Active, role);
}

} // namespace

void ensureReady() {
    static const bool ready = [] {
        initPictures();
        Fonts::install();
        Fonts::useProgramFont();
        return true;
    }();
    Q_UNUSED(ready);
}

void prepareFormFonts() {
    static bool done = false;
    if (done)
        return;
    done = true;
    ensureReady();
    const QString sans = QString::fromLatin1(Fonts::sansSerif);
    const QString display = QString::fromLatin1(Fonts::display);
    QString any;
    for (char16_t c = 0x21; c < 0x7f; ++c)
        any += QChar(c);
    const QString capitals = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
    const QString words = capitals + QStringLiteral("abcdefghijklmnopqrstuvwxyz");
    // The fonts styleTitle, styleOpaqueLabel and stylePictureButton give and the standard one,
    // with the letters each shows: fields, labels and the grid any; titles are capitals;
    // button captions are words.
    const struct {
        QFont font;
        const QString& letters;
    } shown[] = {{Fonts::program(), any},
                 {Fonts::font(sans, 8.25, true), any},
                 {Fonts::font(sans, 17.25, true), capitals},
                 {Fonts::font(sans, 22.5, true), capitals},
                 {Fonts::font(display, 8.25), words},
                 {Fonts::font(display, 9.75), words}};
    // Drawn once over transparency, as most of a form's text is drawn (into the backing store
    // of a window and the pixmaps of shadowed labels): the letters then lie in the caches the
    // windows read. Drawing every font at every place within a pixel would cost this three
    // times over and spare the opening little more.
    QImage scratch(64, 64, QImage::Format_ARGB32_Premultiplied);
    scratch.fill(Qt::transparent);
    QPainter painter(&scratch);
    for (const auto& [font, letters] : shown) {
        painter.setFont(font);
        painter.drawText(QPointF(0, 32), letters);
    }
    // The grid's cells and the fields show the standard font wherever a letter falls within
    // a pixel; it is small and cheap to draw at each quarter as well.
    painter.setFont(shown[0].font);
    for (qreal offset : {0.25, 0.5, 0.75})
        painter.drawText(QPointF(offset, 32), any);
}

void prepareFormFontsAfterFirstPaint(QWidget* window) {
    class AfterFirstPaint : public QObject {
    public:
        using QObject::QObject;

    protected:
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::Paint && !seen_) {
                seen_ = true;
                // The paint event comes before the window is drawn and flushed; the queued
                // call runs after that, and the timer after whatever else was waiting.
                QMetaObject::invokeMethod(
                    this,
                    [this] {
                        QTimer::singleShot(0, this, [this] {
                            prepareFormFonts();
                            deleteLater();
                        });
                    },
                    Qt::QueuedConnection);
            }
            return false;
        }

    private:
        bool seen_ = false;
    };
    window->installEventFilter(new AfterFirstPaint(window));
}

PictureSurface::PictureSurface(QWidget* parent) : QWidget(parent) {
    setAutoFillBackground(true);
}

void PictureSurface::setPicture(const QImage& picture) {
    picture_ = picture;
    update();
}

void PictureSurface::paintEvent(QPaintEvent*) {
    if (picture_.isNull())
        return;
    QPainter painter(this);
    painter.drawImage(0, 0, picture_);
}

bool PictureSurface::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return false;
}

QPixmap picture(const QString& name) {
    ensureReady();
    if (const BakedPictures::Picture baked = BakedPictures::find(name);
        !baked.image.isNull() && baked.image.size() == baked.whole)
        return QPixmap::fromImage(baked.image);
    return QPixmap(QStringLiteral(":/pictures/") + name);
}

QColor buttonFace() {
    return systemColour(QPalette::Button);
}
QColor buttonText() {
    return systemColour(QPalette::ButtonText);
}
QColor highlightedText() {
    return systemColour(QPalette::HighlightedText);
}
QColor windowBackground() {
    return systemColour(QPalette::Base);
}

QFont standardFont() {
    return Fonts::program();
}

QWidget* mainBackground(QMainWindow* window) {
    auto* surface = new PictureSurface(window);
    surface->setObjectName(QStringLiteral("Latar"));
    surface->setPicture(MainPictures::photograph());
    auto* banner = new QLabel(surface);
    banner->setObjectName(QStringLiteral("Picture1"));
    banner->setGeometry(Toolkit::twips(4680, 0, 10575, 1335));
    banner->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    banner->setPixmap(QPixmap::fromImage(MainPictures::banner()));
    return surface;
}

void applyMainWindow(QMainWindow* window) {
    // Beyond the photograph, on a screen larger than it, the button face shows.
    if (auto* surface = window->findChild<PictureSurface*>(QStringLiteral("Latar")))
        setRole(surface, QPalette::Window, buttonFace());
}

void makeBorderless(QDialog* window, Centre on) {
    window->setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    window->setSizeGripEnabled(false);
    new Centring(window, on);
}

void centre(QWidget* window, Centre on) {
    window->move(centredPosition(window, on));
}

QPoint centredPosition(const QWidget* window, Centre on) {
    QWidget* owner = window->parentWidget() ? window->parentWidget()->window() : nullptr;
    QScreen* screen = owner ? owner->screen() : window->screen();
    const QRect desk = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    const QRect area = on == Centre::Owner && owner ? owner->frameGeometry() : desk;
    const QSize size = window->size();
    QPoint topLeft(area.x() + (area.width() - size.width()) / 2,
                   area.y() + (area.height() - size.height()) / 2);
    // A window larger than the screen keeps its top-left corner, and its buttons, in view.
    topLeft.setX(std::max(desk.left(), std::min(topLeft.x(), desk.right() + 1 - size.width())));
    topLeft.setY(std::max(desk.top(), std::min(topLeft.y(), desk.bottom() + 1 - size.height())));
    return topLeft;
}

void setWindow(QWidget* window, const QColor& backColour) {
    setRole(window, QPalette::Window, backColour);
    window->setFont(standardFont());
}

// A window of fixed size shows only the top left of its photograph, drawn at its own size:
// only that part is decoded, which for a post's 1995x1000 photograph behind a 940x560 window
// is a third of the pixels, of the time and of the memory. A window that can grow gets all.
// A part baked while building that holds the part shown is read in place, decoding nothing.
namespace {
QRect shownRect(QSize whole, const QWidget* window) {
    const QRect all(QPoint(0, 0), whole);
    const bool fixed = window->minimumSize() == window->maximumSize();
    if (fixed && all.isValid() && !whole.boundedTo(window->size()).isEmpty())
        return all.intersected(QRect(QPoint(0, 0), window->size()));
    return all;
}

QImage shownPart(const QString& name, const QWidget* window) {
    ensureReady();
    if (const BakedPictures::Picture baked = BakedPictures::find(name); !baked.image.isNull()) {
        const QRect shown = shownRect(baked.whole, window);
        // The rows of the baked part, cut to the width shown: still no copy.
        if (baked.image.rect().contains(shown))
            return shown.size() == baked.image.size()
                       ? baked.image
                       : QImage(baked.image.constBits(), shown.width(), shown.height(),
                                baked.image.bytesPerLine(), baked.image.format());
    }
    QImageReader reader(QStringLiteral(":/pictures/") + name);
    const QRect whole(QPoint(0, 0), reader.size());
    const QRect shown = shownRect(whole.size(), window);
    if (shown != whole && reader.supportsOption(QImageIOHandler::ClipRect))
        reader.setClipRect(shown);
    return reader.read();
}
} // namespace

PictureSurface* addBackground(QWidget* window, const QString& name) {
    auto* surface = new PictureSurface(window);
    surface->setObjectName(QStringLiteral("Latar"));
    surface->setPicture(shownPart(name, window));
    surface->setGeometry(window->rect());
    window->installEventFilter(surface);
    surface->lower();
    return surface;
}

void styleTitle(QLabel* label, qreal pointSize) {
    label->setFont(Fonts::font(QString::fromLatin1(Fonts::sansSerif), pointSize, true));
    label->setAlignment(Qt::AlignCenter);
    label->setFrameStyle(QFrame::NoFrame);
    label->setAutoFillBackground(false);
    setRole(label, QPalette::WindowText, buttonText());
    label->setGraphicsEffect(new SoftShadow(label));
}

void styleFieldLabel(QLabel* label, const QColor& backColour) {
    label->setFont(standardFont());
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setFrameStyle(QFrame::Box | QFrame::Plain);
    label->setLineWidth(1);
    // Keeps the caption off the border line.
    label->setIndent(2);
    label->setAutoFillBackground(backColour.isValid());
    if (backColour.isValid())
        setRole(label, QPalette::Window, backColour);
    else
        label->setGraphicsEffect(new SoftShadow(label));
}

void styleOpaqueLabel(QLabel* label, const QColor& backColour, bool bold) {
    label->setFont(Fonts::font(QString::fromLatin1(Fonts::sansSerif), 8.25, bold));
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setAutoFillBackground(true);
    setRole(label, QPalette::Window, backColour);
}

void setButtonColour(QAbstractButton* button, const QColor& backColour) {
    button->setStyle(graphicalStyle());
    setRole(button, QPalette::Button, backColour);
    setRole(button, QPalette::Window, backColour);
}

void stylePictureButton(QAbstractButton* button, const QString& icon, qreal captionPoints) {
    button->setFont(Fonts::font(QString::fromLatin1(Fonts::display), captionPoints));
    const QPixmap face = picture(icon);
    QIcon both(face);
    both.addPixmap(greyed(face), QIcon::Disabled);
    button->setIcon(both);
    button->setIconSize(QSize(50, 50));
    if (auto* tool = qobject_cast<QToolButton*>(button)) {
        tool->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        tool->setAutoRaise(false);
    }
    setButtonColour(button, lightGrey());
    QPalette palette = button->palette();
    for (QPalette::ColorRole role : {QPalette::ButtonText, QPalette::WindowText, QPalette::Text})
        palette.setColor(QPalette::Disabled, role, disabledText());
    // Styles that etch disabled text draw it a second time in this colour, one pixel off.
    palette.setColor(QPalette::Disabled, QPalette::Light, lightGrey());
    button->setPalette(palette);
}

QPixmap greyed(const QPixmap& icon) {
    QImage image = icon.toImage().convertToFormat(QImage::Format_ARGB32);
    if (image.isNull())
        return {};
    // The icons are drawn on the button's grey; their corners show it, give or take the
    // noise of the picture's compression.
    int red = 0, green = 0, blue = 0;
    for (QPoint corner : {QPoint(0, 0), QPoint(image.width() - 1, 0), QPoint(0, image.height() - 1),
                          QPoint(image.width() - 1, image.height() - 1)}) {
        const QRgb p = image.pixel(corner);
        red += qRed(p);
        green += qGreen(p);
        blue += qBlue(p);
    }
    const QColor background(red / 4, green / 4, blue / 4);
    constexpr int noise = 16;
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = line[x];
            // The further from the background, the more of the picture: its antialiased
            // edges fade out instead of keeping a rim of the old background.
            const int distance = std::max({std::abs(qRed(p) - background.red()),
                                           std::abs(qGreen(p) - background.green()),
                                           std::abs(qBlue(p) - background.blue())});
            const int alpha = std::clamp((distance - noise) * 6, 0, 255) * qAlpha(p) / 255;
            // Grey, lifted towards the face so that it reads as not available.
            const int grey = 96 + qGray(p) * 3 / 8;
            line[x] = qRgba(grey, grey, grey, alpha);
        }
    }
    QPixmap result = QPixmap::fromImage(image);
    result.setDevicePixelRatio(icon.devicePixelRatio());
    return result;
}

void stylePasswordField(QLineEdit* field) {
    field->setStyle(passwordStyle());
    field->setEchoMode(QLineEdit::Password);
}

void styleTextField(QLineEdit* field, int labelRowHeight) {
    const int extra = field->height() - labelRowHeight;
    // A field a little taller than a label (a code field) still centres its text.
    if (extra > 4)
        field->setTextMargins(0, 0, 0, extra);
}

void styleFrame(QGroupBox* frame, const QColor& backColour) {
    frame->setFont(standardFont());
    frame->setAutoFillBackground(true);
    setRole(frame, QPalette::Window, backColour);
}

void styleGrid(QTableView* grid, const QColor& backColour) {
    grid->setFont(standardFont());
    grid->horizontalHeader()->setFont(standardFont());
    grid->verticalHeader()->setFont(standardFont());
    setRole(grid, QPalette::Base, backColour);
}

QIcon navigationIcon(Qt::ArrowType direction, bool toEnd) {
    constexpr int side = 12;
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(buttonText());
    const bool left = direction == Qt::LeftArrow;
    // Drawn pointing right, then mirrored for the arrows that point left.
    if (left) {
        painter.translate(side, 0);
        painter.scale(-1, 1);
    }
    const qreal tipX = toEnd ? 8.5 : 9.5;
    QPainterPath triangle;
    triangle.moveTo(toEnd ? 2.5 : 3.5, 1.5);
    triangle.lineTo(tipX, side / 2.0);
    triangle.lineTo(toEnd ? 2.5 : 3.5, side - 1.5);
    triangle.closeSubpath();
    painter.drawPath(triangle);
    if (toEnd)
        painter.drawRect(QRectF(tipX, 1.5, 2, side - 3));
    painter.end();
    return QIcon(pixmap);
}

} // namespace Look
