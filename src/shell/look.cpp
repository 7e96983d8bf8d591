#include "look.h"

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
#include <QLabel>
#include <QMainWindow>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QProxyStyle>
#include <QScreen>
#include <QTableView>
#include <QToolButton>

#include <qdrawutil.h>

#include <algorithm>

// Resources of a static library must be registered by name, outside any namespace.
static void initPictures() {
    Q_INIT_RESOURCE(pictures);
}

namespace Look {

namespace {

// Places a window anew each time it is shown, before it appears on the screen; the user
// cannot move a borderless window, so this is where it stays.
class Centring : public QObject {
public:
    Centring(QWidget* window, Centre on) : QObject(window), on_(on) {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched == parent())
            centre(static_cast<QWidget*>(watched), on_);
        return false;
    }

private:
    Centre on_;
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

QStyle* graphicalStyle() {
    static QPointer<QStyle> style;
    if (!style) {
        style = new GraphicalStyle;
        style->setParent(QCoreApplication::instance());
    }
    return style;
}

// A light rim around the letters and the box of a transparent label, so that its caption
// stays readable over the busy parts of the photograph, which still shows all around it.
class Halo : public QGraphicsEffect {
public:
    explicit Halo(QObject* parent) : QGraphicsEffect(parent) {}

    QRectF boundingRectFor(const QRectF& rect) const override {
        return rect.adjusted(-1, -1, 1, 1);
    }

protected:
    void draw(QPainter* painter) override {
        QPoint offset;
        const QPixmap source = sourcePixmap(Qt::DeviceCoordinates, &offset,
                                            QGraphicsEffect::PadToEffectiveBoundingRect);
        if (source.isNull())
            return;
        QPixmap rim(source.size());
        rim.setDevicePixelRatio(source.devicePixelRatio());
        rim.fill(Qt::transparent);
        QPainter tint(&rim);
        tint.drawPixmap(0, 0, source);
        tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
        tint.fillRect(rim.rect(), QColor(255, 255, 255, 150));
        tint.end();
        const QTransform transform = painter->worldTransform();
        painter->setWorldTransform(QTransform());
        for (int dx = -1; dx <= 1; ++dx) {
            for (int dy = -1; dy <= 1; ++dy) {
                if (dx != 0 || dy != 0)
                    painter->drawPixmap(offset + QPoint(dx, dy), rim);
            }
        }
        painter->drawPixmap(offset, source);
        painter->setWorldTransform(transform);
    }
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
        return true;
    }();
    Q_UNUSED(ready);
}

PictureSurface::PictureSurface(QWidget* parent) : QWidget(parent) {
    setAutoFillBackground(true);
}

void PictureSurface::setPicture(const QPixmap& picture) {
    picture_ = picture;
    update();
}

void PictureSurface::paintEvent(QPaintEvent*) {
    if (picture_.isNull())
        return;
    QPainter painter(this);
    painter.drawPixmap(0, 0, picture_);
}

bool PictureSurface::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return false;
}

QPixmap picture(const QString& name) {
    ensureReady();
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
    return Fonts::font(QString::fromLatin1(Fonts::sansSerif), 8.25);
}

QWidget* mainBackground(QMainWindow* window) {
    auto* surface = new PictureSurface(window);
    surface->setObjectName(QStringLiteral("Latar"));
    surface->setPicture(QPixmap::fromImage(MainPictures::photograph()));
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
    window->move(topLeft);
}

void setWindow(QWidget* window, const QColor& backColour) {
    setRole(window, QPalette::Window, backColour);
    window->setFont(standardFont());
}

PictureSurface* addBackground(QWidget* window, const QString& name) {
    auto* surface = new PictureSurface(window);
    surface->setObjectName(QStringLiteral("Latar"));
    surface->setPicture(picture(name));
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
    label->setGraphicsEffect(new Halo(label));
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
        label->setGraphicsEffect(new Halo(label));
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
    button->setIcon(QIcon(picture(icon)));
    button->setIconSize(QSize(50, 50));
    if (auto* tool = qobject_cast<QToolButton*>(button)) {
        tool->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        tool->setAutoRaise(false);
    }
    setButtonColour(button, lightGrey());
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
