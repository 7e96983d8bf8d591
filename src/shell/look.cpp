#include "look.h"

#include "fonts.h"
#include "toolkit.h"

#include <QLabel>
#include <QMainWindow>
#include <QPainter>

// Resources of a static library must be registered by name, outside any namespace.
static void initPictures() { Q_INIT_RESOURCE(pictures); }

namespace Look {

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

QPixmap picture(const QString& name) {
    ensureReady();
    return QPixmap(QStringLiteral(":/pictures/") + name);
}

QWidget* mainBackground(QMainWindow* window) {
    auto* surface = new PictureSurface(window);
    surface->setObjectName(QStringLiteral("Latar"));
    surface->setPicture(picture(QStringLiteral("kawasan_1336x670.jpg")));
    auto* banner = new QLabel(surface);
    banner->setObjectName(QStringLiteral("Picture1"));
    banner->setGeometry(Toolkit::twips(4680, 0, 10575, 1335));
    banner->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    banner->setPixmap(picture(QStringLiteral("banner.png")));
    return surface;
}

void applyMainWindow(QMainWindow*) {}

} // namespace Look
