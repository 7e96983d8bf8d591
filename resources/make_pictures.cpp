// Draws the pictures that the program compiles in through resources/pictures.qrc: the aerial
// view of the site behind the main window, the banner and the button icons.
//
// To make them again, from the repository root:
//   ninja -C build make-pictures && build/bin/make-pictures resources/pictures
//
// Every random choice comes from one seeded generator, so a second run gives the same pictures
// (given the same Qt and the same installed fonts for the banner text).

#include <QColor>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRandomGenerator>
#include <QString>
#include <QTextStream>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// 96 DPI, as the windows were laid out for it.
constexpr int dotsPerMeter96 = 3780;
// Every icon starts from this opaque grey before anything is drawn on it.
const QColor buttonGrey(192, 192, 192);

// Wraps the one seeded generator that every drawing helper draws from. Each call consumes values
// in turn, so adding, removing or reordering a random draw anywhere changes every choice made
// after it.
class Dice {
public:
    explicit Dice(quint32 seed) : gen_(seed) {}
    // The result lies in [lo, hi), because generateDouble returns values in [0, 1).
    double real(double lo, double hi) { return lo + (hi - lo) * gen_.generateDouble(); }
    // Both ends are inclusive: integer(-2, 2) asks bounded(5) for 0 to 4 and shifts the result to
    // -2 to 2. hi must not be below lo.
    int integer(int lo, int hi) { return lo + int(gen_.bounded(quint32(hi - lo + 1))); }
    // True with probability p; for example, chance(0.15) is true about 15% of the time.
    bool chance(double p) { return gen_.generateDouble() < p; }
    // One shift d is shared by all three channels, so the tone moves while the hue roughly stays.
    // Each channel then gets its own ±2, and alpha is kept. For example, (100,124,62) with d = 10
    // gives about (110,134,72).
    QColor vary(const QColor& c, int amount) {
        const int d = integer(-amount, amount);
        return QColor(std::clamp(c.red() + d + integer(-2, 2), 0, 255),
                      std::clamp(c.green() + d + integer(-2, 2), 0, 255),
                      std::clamp(c.blue() + d + integer(-2, 2), 0, 255), c.alpha());
    }
    // Uniform pick from the vector; v must not be empty.
    template <typename T> const T& pick(const std::vector<T>& v) {
        return v[gen_.bounded(quint32(v.size()))];
    }

private:
    QRandomGenerator gen_;
};

// c is taken by value, so the caller's colour is not changed.
QColor withAlpha(QColor c, int alpha) {
    c.setAlpha(alpha);
    return c;
}

// The sun stands to the upper left, so every shadow falls toward the lower right.
QPointF shadowOffset(qreal height) {
    // The offset grows with height: 14 gives (10.5, 8.4), and 26 gives (19.5, 15.6).
    return QPointF(height * 0.75, height * 0.6);
}
const QColor shadowColour(20, 22, 28, 120);

// The shadow of an upright box: its footprint swept along the light.
void boxShadow(QPainter& p, const QRectF& r, qreal height) {
    // Traces the footprint's top edge, out along the light from the right corners and back to the
    // bottom left. The caller draws the box over it afterwards, so only the part that sticks out
    // shows.
    const QPointF d = shadowOffset(height);
    QPolygonF poly;
    poly << r.topLeft() << r.topRight() << r.topRight() + d << r.bottomRight() + d
         << r.bottomLeft() + d << r.bottomLeft();
    p.setPen(Qt::NoPen);
    p.setBrush(shadowColour);
    p.drawPolygon(poly);
}

// Blotches of nearby tones, so that a surface does not read as flat paint.
void mottle(QPainter& p, Dice& dice, const QRectF& area, const QColor& base, int amount, qreal minR,
            qreal maxR, int alpha, qreal density) {
    // save and restore keep the clip and pen set here from reaching the caller.
    p.save();
    p.setClipRect(area);
    p.setPen(Qt::NoPen);
    // The number of blotches grows with the area and falls with the square of maxR. The west
    // grass, 780×550 with maxR 90 and density 1.2, gets 429000 / 8100 × 1.2 ≈ 63.
    const int n = int(area.width() * area.height() / (maxR * maxR) * density);
    for (int i = 0; i < n; ++i) {
        const qreal rx = dice.real(minR, maxR);
        // ry lies between half of rx and all of it, so blotches are ellipses squashed top to
        // bottom.
        const qreal ry = rx * dice.real(0.5, 1.0);
        p.setBrush(withAlpha(dice.vary(base, amount), alpha));
        // Centres may lie up to one radius outside the area, so the edges are covered as densely
        // as the middle; the clip trims the overhang.
        p.drawEllipse(QPointF(dice.real(area.left() - rx, area.right() + rx),
                              dice.real(area.top() - ry, area.bottom() + ry)),
                      rx, ry);
    }
    p.restore();
}

// A base fill, then three mottles from broad to fine, then a sparse layer of dry patches on top.
void grass(QPainter& p, Dice& dice, const QRectF& r) {
    p.fillRect(r, QColor(104, 128, 66));
    mottle(p, dice, r, QColor(100, 124, 62), 26, 30, 90, 40, 1.2);
    mottle(p, dice, r, QColor(112, 134, 70), 22, 8, 34, 60, 1.6);
    mottle(p, dice, r, QColor(96, 120, 60), 24, 2, 5, 70, 0.5);
    // Dry, trodden patches.
    mottle(p, dice, r, QColor(150, 145, 98), 12, 10, 30, 35, 0.25);
}

// A slab of 0 draws no joint lines, only the mottled surface.
void concrete(QPainter& p, Dice& dice, const QRectF& r, const QColor& base, qreal slab) {
    p.fillRect(r, base);
    mottle(p, dice, r, base, 8, 6, 30, 40, 1.0);
    if (slab > 0) {
        p.save();
        p.setClipRect(r);
        p.setPen(QPen(withAlpha(base.darker(125), 60), 1.0));
        // The joints start one slab in from the edge, so none falls on the border itself.
        for (qreal x = r.left() + slab; x < r.right(); x += slab)
            p.drawLine(QPointF(x, r.top()), QPointF(x, r.bottom()));
        for (qreal y = r.top() + slab; y < r.bottom(); y += slab)
            p.drawLine(QPointF(r.left(), y), QPointF(r.right(), y));
        p.restore();
    }
}

// The gradient's centre sits up and to the left, toward the sun, and reaches 1.25r, so the lower
// right of the crown ends near its darkest colour.
void tree(QPainter& p, Dice& dice, QPointF c, qreal r) {
    QRadialGradient g(c + QPointF(-r * 0.35, -r * 0.35), r * 1.25);
    const QColor light = dice.vary(QColor(104, 142, 64), 14);
    g.setColorAt(0.0, light);
    g.setColorAt(0.55, light.darker(150));
    g.setColorAt(1.0, QColor(26, 48, 22));
    p.setBrush(g);
    p.setPen(Qt::NoPen);
    p.drawEllipse(c, r, r);
    // Leaf masses catching the light.
    for (int i = 0; i < 4; ++i) {
        // Angles from π to 1.8π have sin ≤ 0, so in Qt's y-down coordinates the highlights lie on
        // the upper half of the crown.
        const qreal a = dice.real(M_PI, 1.8 * M_PI);
        const qreal d = dice.real(0.1, 0.5) * r;
        p.setBrush(withAlpha(light.lighter(115), 70));
        const qreal lr = r * dice.real(0.2, 0.35);
        p.drawEllipse(c + QPointF(std::cos(a) * d, std::sin(a) * d), lr, lr);
    }
}

// A clump of crowns: all shadows first, so no crown is darkened by its neighbour's shadow.
void clump(QPainter& p, Dice& dice, QPointF c, qreal spread, int count, qreal minR, qreal maxR) {
    // Crowns spread 0.8 times as far up and down as sideways.
    std::vector<std::pair<QPointF, qreal>> crowns;
    for (int i = 0; i < count; ++i)
        crowns.emplace_back(
            c + QPointF(dice.real(-spread, spread), dice.real(-spread, spread) * 0.8),
            dice.real(minR, maxR));
    // Sorting by y draws the lower crowns last, so they overlap the ones above them.
    std::sort(crowns.begin(), crowns.end(),
              [](const auto& a, const auto& b) { return a.first.y() < b.first.y(); });
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(18, 30, 14, 110));
    // Each shadow is the crown's ellipse, flattened to 0.9r, pushed by shadowOffset(0.9r).
    for (const auto& [pt, r] : crowns)
        p.drawEllipse(pt + shadowOffset(r * 0.9), r, r * 0.9);
    for (const auto& [pt, r] : crowns)
        tree(p, dice, pt, r);
}

// Makes n + 1 stops along the line, skipping about 15%. For example, 2370 px with a step of 34
// gives n = 69, so 70 stops.
void treeRow(QPainter& p, Dice& dice, QPointF from, QPointF to, qreal step, qreal r) {
    const QLineF line(from, to);
    const int n = int(line.length() / step);
    for (int i = 0; i <= n; ++i) {
        if (dice.chance(0.15))
            continue;
        // The n == 0 guard avoids dividing by zero when the line is shorter than one step; the
        // only clump then sits at `from`.
        const QPointF at = line.pointAt(n == 0 ? 0 : qreal(i) / n);
        clump(p, dice, at + QPointF(dice.real(-3, 3), dice.real(-3, 3)), r * 0.5,
              dice.integer(1, 3), r * 0.6, r);
    }
}

// A road with kerbs and lane markings; the crossings are painted over later.
void road(QPainter& p, Dice& dice, const QRectF& r, int lanes) {
    // The orientation comes from the shape; a square rectangle counts as running down.
    const bool alongX = r.width() > r.height();
    const qreal kerb = 4;
    p.fillRect(r, QColor(186, 182, 174));
    // The paved surface inside the 4-px kerbs on the two long sides.
    const QRectF top = alongX ? r.adjusted(0, kerb, 0, -kerb) : r.adjusted(kerb, 0, -kerb, 0);
    p.fillRect(top, QColor(74, 76, 80));
    mottle(p, dice, top, QColor(78, 80, 84), 12, 3, 14, 45, 1.2);
    // Tyre tracks darken the middle of each lane.
    const qreal across = alongX ? top.height() : top.width();
    // For the main road, 64 high, this is (64 − 8) / 4 = 14 px per lane.
    const qreal lane = across / lanes;
    p.save();
    p.setPen(Qt::NoPen);
    for (int i = 0; i < lanes; ++i) {
        // Two tyre tracks per lane, at 28% and 72% of its width.
        for (qreal off : {lane * 0.28, lane * 0.72}) {
            p.setBrush(QColor(40, 40, 44, 35));
            const qreal at = i * lane + off;
            if (alongX)
                p.drawRect(QRectF(top.left(), top.top() + at - 1.5, top.width(), 3));
            else
                p.drawRect(QRectF(top.left() + at - 1.5, top.top(), 3, top.height()));
        }
    }
    const QColor paint(232, 230, 220, 220);
    // Draws one line `at` pixels across the paved surface. Dashed lines alternate 18 px of paint
    // with 14 px of gap; a solid line is one dash the full length. e trims the last dash at the
    // road's end.
    auto stripe = [&](qreal at, bool dashed, qreal width, const QColor& c) {
        p.setBrush(c);
        const qreal len = alongX ? top.width() : top.height();
        const qreal dash = dashed ? 18 : len, gap = dashed ? 14 : 0;
        for (qreal s = 0; s < len; s += dash + gap) {
            const qreal e = std::min(len, s + dash);
            if (alongX)
                p.drawRect(QRectF(top.left() + s, top.top() + at - width / 2, e - s, width));
            else
                p.drawRect(QRectF(top.left() + at - width / 2, top.top() + s, width, e - s));
        }
    };
    stripe(2.5, false, 1.6, paint);
    stripe(across - 2.5, false, 1.6, paint);
    for (int i = 1; i < lanes; ++i) {
        // Only a four-lane road gets a double yellow line, at its middle divider, 1.6 px either
        // side of it. Every other divider is dashed.
        if (lanes == 4 && i == 2) {
            stripe(i * lane - 1.6, false, 1.4, QColor(226, 190, 60, 220));
            stripe(i * lane + 1.6, false, 1.4, QColor(226, 190, 60, 220));
        } else {
            stripe(i * lane, true, 1.6, paint);
        }
    }
    p.restore();
}

// Repaints a junction as bare asphalt, covering the markings of the road drawn first.
void crossing(QPainter& p, Dice& dice, const QRectF& r) {
    p.fillRect(r, QColor(74, 76, 80));
    mottle(p, dice, r, QColor(78, 80, 84), 12, 3, 14, 45, 1.2);
}

// Zebra stripes across a road, just before a crossing.
void zebra(QPainter& p, const QRectF& r, bool stripesAlongX) {
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(232, 230, 220, 210));
    if (stripesAlongX) {
        for (qreal y = r.top() + 2; y + 3 < r.bottom(); y += 6)
            p.drawRect(QRectF(r.left(), y, r.width(), 3));
    } else {
        for (qreal x = r.left() + 2; x + 3 < r.right(); x += 6)
            p.drawRect(QRectF(x, r.top(), 3, r.height()));
    }
    p.restore();
}

// A gabled hall with a corrugated metal roof; the ridge runs along the longer side.
void hall(QPainter& p, Dice& dice, const QRectF& r, QColor roof, qreal height,
          bool skylights = true) {
    boxShadow(p, r, height);
    // The ridge runs along the longer side, or along x when the sides are equal. The top or left
    // half is the sunny slope, toward the upper-left light.
    const bool alongX = r.width() >= r.height();
    QRectF sunny = r, shaded = r;
    if (alongX) {
        sunny.setBottom(r.center().y());
        shaded.setTop(r.center().y());
    } else {
        sunny.setRight(r.center().x());
        shaded.setLeft(r.center().x());
    }
    p.fillRect(sunny, roof.lighter(108));
    p.fillRect(shaded, roof.darker(128));
    // Gentle fall of light down each slope.
    QLinearGradient fall(alongX ? QPointF(0, r.top()) : QPointF(r.left(), 0),
                         alongX ? QPointF(0, r.bottom()) : QPointF(r.right(), 0));
    fall.setColorAt(0.0, QColor(255, 255, 255, 25));
    fall.setColorAt(0.5, QColor(255, 255, 255, 0));
    fall.setColorAt(1.0, QColor(0, 0, 0, 30));
    // The gradient covers the whole roof, lightening the sunny edge and darkening the far one over
    // the two flat halves.
    p.fillRect(r, fall);
    // Corrugations run down the slopes, across the ridge.
    p.save();
    p.setClipRect(r);
    const qreal pitch = 3.0;
    const qreal len = alongX ? r.width() : r.height();
    // A faint light line every 3 px, each followed 1.5 px later by a dark one, gives the ribs
    // their relief.
    for (qreal s = 0; s < len; s += pitch) {
        const QColor c = dice.chance(0.5) ? QColor(255, 255, 255, 28) : QColor(255, 255, 255, 18);
        p.setPen(QPen(c, 1.0));
        if (alongX)
            p.drawLine(QPointF(r.left() + s, r.top()), QPointF(r.left() + s, r.bottom()));
        else
            p.drawLine(QPointF(r.left(), r.top() + s), QPointF(r.right(), r.top() + s));
        p.setPen(QPen(QColor(0, 0, 0, 26), 1.0));
        if (alongX)
            p.drawLine(QPointF(r.left() + s + 1.5, r.top()),
                       QPointF(r.left() + s + 1.5, r.bottom()));
        else
            p.drawLine(QPointF(r.left(), r.top() + s + 1.5), QPointF(r.right(), r.top() + s + 1.5));
    }
    // Weathering: rust streaks and dirt.
    mottle(p, dice, r, roof.darker(115), 10, 6, 26, 22, 0.6);
    if (skylights) {
        // Translucent sheets laid among the metal ones, running down the slope.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(236, 238, 230, 70));
        const qreal across = alongX ? r.height() : r.width();
        // Strips start 24 px from the end and repeat every 40 px, stopping short of the far end.
        // Each step lays one strip on each slope, at 5% and 55% across, each 40% wide.
        for (qreal s = 24; s + 6 < len - 10; s += 40) {
            for (qreal f : {0.05, 0.55}) {
                if (alongX)
                    p.drawRect(QRectF(r.left() + s, r.top() + across * f, 5, across * 0.4));
                else
                    p.drawRect(QRectF(r.left() + across * f, r.top() + s, across * 0.4, 5));
            }
        }
    }
    // Ends the clip that the corrugations and skylights were drawn under.
    p.restore();
    // Ridge cap and eaves.
    p.setPen(QPen(roof.lighter(135), 2.0));
    if (alongX)
        p.drawLine(QPointF(r.left(), r.center().y()), QPointF(r.right(), r.center().y()));
    else
        p.drawLine(QPointF(r.center().x(), r.top()), QPointF(r.center().x(), r.bottom()));
    p.setPen(QPen(roof.darker(170), 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawRect(r);
}

// A factory hall with a north-light roof: rows of sloped metal and glass strips.
void sawtoothHall(QPainter& p, Dice& dice, const QRectF& r, qreal height) {
    boxShadow(p, r, height);
    const qreal tooth = 22;
    // The roof is cut into strips 22 px deep; the last one is trimmed to the roof's bottom edge.
    for (qreal y = r.top(); y < r.bottom(); y += tooth) {
        const qreal h = std::min(tooth, r.bottom() - y);
        QLinearGradient g(0, y, 0, y + h);
        g.setColorAt(0.0, QColor(120, 128, 134));
        // The jump between 0.72 and 0.74 gives a hard edge between the lit metal slope and the
        // dark glass of each strip.
        g.setColorAt(0.72, QColor(196, 200, 202));
        g.setColorAt(0.74, QColor(60, 78, 92));
        g.setColorAt(1.0, QColor(84, 104, 118));
        p.fillRect(QRectF(r.left(), y, r.width(), h), g);
    }
    mottle(p, dice, r, QColor(150, 150, 146), 14, 8, 30, 20, 0.5);
    // Roof plant: boxes with their own small shadows.
    for (int i = 0; i < 9; ++i) {
        // Boxes stay clear of the roof's left and top edges by 20 and 10 px, and start at least 40
        // and 30 px short of its right and bottom edges.
        const QRectF box(dice.real(r.left() + 20, r.right() - 40),
                         dice.real(r.top() + 10, r.bottom() - 30), dice.real(10, 22),
                         dice.real(8, 16));
        boxShadow(p, box, 5);
        p.fillRect(box, QColor(206, 206, 200));
        p.setPen(QPen(QColor(150, 150, 146), 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(box);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(90, 92, 96));
        p.drawEllipse(box.center(), 2.5, 2.5);
    }
    p.setPen(QPen(QColor(70, 74, 78), 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawRect(r);
}

// An office block: flat roof with gravel, parapet and air-conditioning units.
void flatRoof(QPainter& p, Dice& dice, const QRectF& r, qreal height) {
    boxShadow(p, r, height);
    p.fillRect(r, QColor(200, 196, 186));
    mottle(p, dice, r, QColor(190, 186, 176), 10, 2, 6, 60, 0.8);
    p.setPen(QPen(QColor(232, 230, 224), 3));
    p.setBrush(Qt::NoBrush);
    p.drawRect(r.adjusted(1.5, 1.5, -1.5, -1.5));
    for (int i = 0; i < 6; ++i) {
        // Six units in a row across the roof. For the office, 200 wide, they step 160 / 6 ≈ 26.7
        // px from left + 16.
        const QRectF box(r.left() + 16 + i * (r.width() - 40) / 6, r.top() + r.height() * 0.35, 14,
                         10);
        boxShadow(p, box, 4);
        p.fillRect(box, QColor(226, 226, 222));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(120, 122, 126));
        p.drawEllipse(box.center(), 3, 3);
    }
}

// A storage tank with a floating roof, standing on its own shadow.
void tank(QPainter& p, Dice& dice, QPointF c, qreal r, qreal height) {
    p.setPen(Qt::NoPen);
    p.setBrush(shadowColour);
    const QPointF d = shadowOffset(height);
    // The shadow of a cylinder: both end discs joined by a band.
    QPainterPath shadow;
    shadow.addEllipse(c, r, r);
    shadow.addEllipse(c + d, r, r);
    // n is the unit vector at right angles to d, scaled to r. The band between c ± n and c ± n + d
    // joins the two discs along their tangents. With height 26, d = (19.5, 15.6) and n ≈ (−46.2,
    // 57.8).
    const QPointF n = QPointF(-d.y(), d.x()) / std::hypot(d.x(), d.y()) * r;
    QPolygonF band;
    band << c + n << c + n + d << c - n + d << c - n;
    shadow.addPolygon(band);
    // With winding fill, the places where the discs and the band overlap are filled rather than
    // cancelled out; simplified then merges them into one outline.
    shadow.setFillRule(Qt::WindingFill);
    p.drawPath(shadow.simplified());

    QRadialGradient shell(c + QPointF(-r * 0.4, -r * 0.4), r * 1.6);
    shell.setColorAt(0.0, QColor(246, 246, 242));
    shell.setColorAt(0.6, QColor(214, 214, 208));
    shell.setColorAt(1.0, QColor(160, 162, 160));
    p.setBrush(shell);
    p.setPen(QPen(QColor(120, 122, 122), 1.2));
    p.drawEllipse(c, r, r);
    // Floating roof sits a little below the rim, so the rim throws a crescent of shadow on it.
    const qreal inner = r * 0.9;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(188, 188, 182));
    p.drawEllipse(c, inner, inner);
    QPainterPath crescent;
    crescent.addEllipse(c, inner, inner);
    QPainterPath lit;
    // The lit disc is the roof shifted down and right. Taking it away leaves a crescent on the
    // upper-left inner edge, the side the rim shades.
    lit.addEllipse(c + QPointF(r * 0.08, r * 0.07), inner, inner);
    p.setBrush(QColor(110, 112, 112, 120));
    p.drawPath(crescent.subtracted(lit));
    p.setPen(QPen(QColor(150, 150, 146), 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, inner * 0.55, inner * 0.55);
    p.drawEllipse(c, inner * 0.12, inner * 0.12);
    // Twelve spokes, 30° apart, between the hub and the inner ring.
    for (int i = 0; i < 12; ++i) {
        const qreal a = i * M_PI / 6;
        p.drawLine(c + QPointF(std::cos(a), std::sin(a)) * inner * 0.12,
                   c + QPointF(std::cos(a), std::sin(a)) * inner * 0.55);
    }
    // Rolling ladder and a service hatch.
    const qreal la = dice.real(0, 2 * M_PI);
    p.setPen(QPen(QColor(120, 122, 120, 200), 1.4));
    p.drawLine(c + QPointF(std::cos(la), std::sin(la)) * inner * 0.45,
               c + QPointF(std::cos(la), std::sin(la)) * inner * 0.97);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(120, 120, 116));
    p.drawEllipse(c + QPointF(std::cos(la + 1.5), std::sin(la + 1.5)) * inner * 0.75, 4, 4);
    mottle(p, dice, QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), QColor(150, 140, 120), 10, 4, 14,
           18, 0.4);
}

// Ribs run across the long side every 2.5 px, starting 2 px in.
void container(QPainter& p, Dice& dice, const QRectF& r, const QColor& colour) {
    boxShadow(p, r, 3.5);
    p.fillRect(r, colour);
    p.save();
    p.setClipRect(r);
    const bool alongX = r.width() > r.height();
    p.setPen(QPen(withAlpha(colour.darker(140), 140), 0.8));
    const qreal len = alongX ? r.width() : r.height();
    for (qreal s = 2; s < len; s += 2.5) {
        if (alongX)
            p.drawLine(QPointF(r.left() + s, r.top()), QPointF(r.left() + s, r.bottom()));
        else
            p.drawLine(QPointF(r.left(), r.top() + s), QPointF(r.right(), r.top() + s));
    }
    p.restore();
    p.setPen(QPen(colour.darker(170), 0.8));
    p.setBrush(Qt::NoBrush);
    p.drawRect(r);
    // About 30% of containers get a faint white wash, so the stack is not uniform.
    if (dice.chance(0.3))
        p.fillRect(r, QColor(255, 255, 255, 20));
}

// A tractor with its trailer; `heading` in degrees, 0 pointing right.
void truck(QPainter& p, Dice& dice, QPointF at, qreal heading, const QColor& trailer) {
    // The tractor and trailer are drawn in a frame turned to the heading. Inside the save below,
    // the heading is undone before the shadow offset is applied, so the shadow always falls toward
    // the lower right of the scene, whatever way the truck points.
    p.save();
    p.translate(at);
    p.rotate(heading);
    const QRectF box(-28, -4.5, 42, 9);
    const QRectF cab(16, -4.2, 10, 8.4);
    p.save();
    p.rotate(-heading);
    p.setPen(Qt::NoPen);
    p.setBrush(shadowColour);
    const QPointF d = shadowOffset(5.0);
    p.translate(d);
    p.rotate(heading);
    p.drawRect(box);
    p.drawRect(cab);
    p.restore();
    p.fillRect(box, trailer);
    p.setPen(QPen(trailer.darker(150), 0.8));
    p.setBrush(Qt::NoBrush);
    p.drawRect(box);
    QLinearGradient g(0, -4.2, 0, 4.2);
    const QColor cabColour = dice.pick(std::vector<QColor>{
        QColor(200, 40, 36), QColor(236, 236, 232), QColor(40, 80, 160), QColor(230, 170, 30)});
    g.setColorAt(0, cabColour.lighter(120));
    g.setColorAt(1, cabColour.darker(130));
    p.fillRect(cab, g);
    // A dark strip across the front of the cab.
    p.fillRect(QRectF(23, -3.6, 2.4, 7.2), QColor(40, 50, 60));
    p.restore();
}

void car(QPainter& p, Dice& dice, QPointF at, qreal heading) {
    p.save();
    p.translate(at);
    p.rotate(heading);
    // The first and last colours are the same, so white comes up 2 times in 7.
    const QColor body = dice.pick(std::vector<QColor>{
        QColor(236, 236, 234), QColor(200, 202, 204), QColor(50, 52, 56), QColor(150, 30, 30),
        QColor(170, 172, 176), QColor(40, 60, 110), QColor(236, 236, 234)});
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(20, 22, 28, 90));
    // The shadow is the body's shape drawn slightly offset before the body; cars do not use
    // shadowOffset.
    p.drawRoundedRect(QRectF(-6, -2.6, 13, 6.6), 2, 2);
    p.setBrush(body);
    p.drawRoundedRect(QRectF(-7, -3, 14, 6), 2, 2);
    p.setBrush(QColor(40, 48, 58, 200));
    p.drawRect(QRectF(1.5, -2.3, 2.2, 4.6));
    p.drawRect(QRectF(-5, -2.2, 1.6, 4.4));
    p.restore();
}

// What a camera adds: somewhat muted colours and grain. Real aerial photographs are never
// clean.
void photograph(QImage& img, Dice& dice, int strength, qreal saturation) {
    // img must hold 32-bit pixels, since each scan line is read as QRgb; aerialView creates it as
    // Format_RGB32.
    for (int y = 0; y < img.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            // The sum of two uniform draws gives noise in [−2s, 2s] that gathers near 0. The same
            // n goes on all three channels as brightness grain, and each channel also gets its own
            // ±2.
            const int n = dice.integer(-strength, strength) + dice.integer(-strength, strength);
            const QRgb c = line[x];
            // saturation pulls each channel toward this grey. With 0.82, a red of 200 against a
            // grey of 150 becomes 150 + 50 × 0.82 = 191.
            const qreal grey = 0.3 * qRed(c) + 0.59 * qGreen(c) + 0.11 * qBlue(c);
            auto channel = [&](int v) {
                const qreal muted = grey + (v - grey) * saturation;
                return std::clamp(int(muted) + n + dice.integer(-2, 2), 0, 255);
            };
            line[x] = qRgb(channel(qRed(c)), channel(qGreen(c)), channel(qBlue(c)));
        }
    }
}

// The site seen from above. Drawn once at this size and scaled down for every copy, so all
// copies show the same scene.
QImage aerialView(Dice& dice) {
    // The master scene is 2394 × 1200. main scales it to each size it saves.
    const qreal W = 2394, H = 1200;
    QImage img(int(W), int(H), QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);

    // Bare ground shows wherever nothing else is built.
    p.fillRect(img.rect(), QColor(170, 160, 134));
    // A base mottle over the whole ground; the blocks, roads and grass are painted over it.
    mottle(p, dice, QRectF(0, 0, W, H), QColor(168, 156, 128), 14, 10, 40, 50, 1.0);

    // The top band is a wide, light concrete forecourt: titles are written over it.
    concrete(p, dice, QRectF(0, 0, W, 236), QColor(214, 211, 204), 64);
    // Visitor parking along the road side of the forecourt.
    p.setPen(QPen(QColor(244, 243, 238, 200), 1.4));
    // Stall lines every 22 px from y 196 to 226. The cars below start at +11, the middle of each
    // stall.
    for (qreal x = 300; x < 1500; x += 22)
        p.drawLine(QPointF(x, 196), QPointF(x, 226));
    for (qreal x = 1760; x < 2300; x += 22)
        p.drawLine(QPointF(x, 196), QPointF(x, 226));
    p.drawLine(QPointF(300, 226), QPointF(1500, 226));
    p.drawLine(QPointF(1760, 226), QPointF(2300, 226));
    for (qreal x = 311; x < 1500; x += 22)
        if (dice.chance(0.55))
            car(p, dice, QPointF(x, 211 + dice.real(-1, 1)), 90 + dice.real(-3, 3));
    for (qreal x = 1771; x < 2300; x += 22)
        if (dice.chance(0.45))
            car(p, dice, QPointF(x, 211 + dice.real(-1, 1)), -90 + dice.real(-3, 3));
    grass(p, dice, QRectF(0, 236, W, 30));
    // y = 251 is the middle of the grass strip between 236 and 266.
    treeRow(p, dice, QPointF(12, 251), QPointF(W - 12, 251), 34, 9);

    // Roads. Main road across, two roads down, and one across lower down.
    const QRectF main(0, 266, W, 64);
    // Both side roads start at 330, the main road's bottom edge.
    const QRectF westRoad(780, 330, 50, H - 330), eastRoad(1640, 330, 50, H - 330);
    const QRectF lowRoad(0, 880, W, 46);
    road(p, dice, main, 4);
    road(p, dice, lowRoad, 2);
    road(p, dice, westRoad, 2);
    road(p, dice, eastRoad, 2);
    for (const QRectF& v : {westRoad, eastRoad}) {
        // On the main road the junction keeps its kerbs at the top and bottom; on the lower road
        // it is inset on every side.
        crossing(p, dice, QRectF(v.left(), main.top() + 4, v.width(), main.height() - 8));
        crossing(p, dice,
                 QRectF(v.left() + 4, lowRoad.top() + 4, v.width() - 8, lowRoad.height() - 8));
        // Zebras cross the main road just beside each side road, and cross the side road just
        // below the main road and just above the lower road.
        zebra(p, QRectF(v.left() - 14, main.top() + 6, 10, main.height() - 12), false);
        zebra(p, QRectF(v.right() + 4, main.top() + 6, 10, main.height() - 12), false);
        zebra(p, QRectF(v.left() + 6, main.bottom() + 4, v.width() - 12, 10), true);
        zebra(p, QRectF(v.left() + 6, lowRoad.top() - 14, v.width() - 12, 10), true);
    }

    // West block: warehouses and a loading yard.
    grass(p, dice, QRectF(0, 330, 780, 550));
    concrete(p, dice, QRectF(20, 350, 740, 210), QColor(190, 187, 180), 0);
    hall(p, dice, QRectF(40, 366, 690, 170), QColor(176, 180, 182), 14);
    hall(p, dice, QRectF(40, 600, 320, 250), QColor(150, 84, 60), 12);
    concrete(p, dice, QRectF(400, 590, 360, 270), QColor(184, 181, 174), 40);
    hall(p, dice, QRectF(420, 600, 320, 110), QColor(82, 112, 150), 10);
    for (int i = 0; i < 6; ++i)
        truck(p, dice, QPointF(445 + i * 52, 790 + dice.real(-3, 3)), -90 + dice.real(-4, 4),
              dice.vary(QColor(232, 232, 228), 10));
    clump(p, dice, QPointF(380, 570), 12, 4, 8, 12);
    treeRow(p, dice, QPointF(14, 866), QPointF(380, 866), 30, 10);

    // Middle block: the tank farm inside its bund wall.
    concrete(p, dice, QRectF(830, 330, 810, 550), QColor(172, 168, 156), 0);
    const QRectF bund(852, 350, 766, 510);
    p.fillRect(bund, QColor(184, 178, 164));
    mottle(p, dice, bund, QColor(176, 170, 156), 14, 8, 30, 40, 0.8);
    p.setPen(QPen(QColor(226, 224, 216), 6));
    p.setBrush(Qt::NoBrush);
    p.drawRect(bund);
    p.setPen(QPen(QColor(90, 88, 80, 120), 3));
    p.drawLine(bund.topLeft() + QPointF(4, 5), bund.topRight() + QPointF(-4, 5));
    p.drawLine(bund.topLeft() + QPointF(5, 4), bund.bottomLeft() + QPointF(5, -4));
    // Pipe rack between the rows, with branches to every tank.
    const qreal rackY = 605;
    p.setPen(QPen(QColor(20, 22, 28, 90), 10));
    p.drawLine(QPointF(868, rackY + 7), QPointF(1606, rackY + 7));
    for (int k = 0; k < 4; ++k) {
        // Four pipes alternate light and dark, 2.8 px apart.
        p.setPen(QPen(QColor(k % 2 ? 150 : 200, k % 2 ? 150 : 196, k % 2 ? 146 : 186), 2.2));
        p.drawLine(QPointF(862, rackY - 4 + k * 2.8), QPointF(1610, rackY - 4 + k * 2.8));
    }
    const std::vector<qreal> tankX{950, 1140, 1330, 1520};
    // From each rack, one branch at x − 8 runs up to the upper tank and one at x + 8 runs down to
    // the lower tank. They are drawn before the tanks, so their ends disappear under the shells.
    for (qreal x : tankX) {
        p.setPen(QPen(QColor(190, 186, 176), 2.2));
        p.drawLine(QPointF(x - 8, rackY), QPointF(x - 8, 470));
        p.drawLine(QPointF(x + 8, rackY), QPointF(x + 8, 740));
    }
    for (qreal x : tankX) {
        tank(p, dice, QPointF(x, 470), 74, 26);
        // Each lower tank is randomly full size or slightly smaller.
        tank(p, dice, QPointF(x, 740), dice.chance(0.5) ? 74 : 66, 26);
    }
    // Pump house by the gate.
    hall(p, dice, QRectF(1560, 560, 40, 28), QColor(190, 190, 186), 6, false);

    // East block: container stacks, the office and lorry parking.
    concrete(p, dice, QRectF(1690, 330, 420, 550), QColor(150, 150, 148), 0);
    // Weathered paint: containers from above are duller than their brochures.
    const std::vector<QColor> boxColours{
        QColor(150, 62, 48),   QColor(56, 82, 118),  QColor(62, 104, 80), QColor(186, 122, 56),
        QColor(204, 202, 194), QColor(104, 70, 92),  QColor(136, 52, 46), QColor(50, 68, 96),
        QColor(112, 116, 118), QColor(176, 168, 150)};
    // A grid of 4 columns × 30 rows on a 16.5 px pitch. About 12% of places stay empty, and about
    // 70% of the rest get a second container 44 px along (42 wide plus a 2 px gap). Columns are 98
    // apart, leaving a 10 px aisle.
    for (int col = 0; col < 4; ++col) {
        for (int row = 0; row < 30; ++row) {
            if (dice.chance(0.12))
                continue;
            // The last row starts at 350 + 29 × 16.5 = 828.5 and ends at 841.5, inside the block's
            // bottom at 880.
            const QRectF r(1712 + col * 98, 350 + row * 16.5, 42, 13);
            container(p, dice, r, dice.vary(dice.pick(boxColours), 12));
            if (dice.chance(0.7))
                container(p, dice, r.translated(44, 0), dice.vary(dice.pick(boxColours), 12));
        }
    }
    grass(p, dice, QRectF(2110, 330, 284, 550));
    flatRoof(p, dice, QRectF(2150, 372, 200, 130), 22);
    clump(p, dice, QPointF(2140, 560), 16, 5, 9, 13);
    clump(p, dice, QPointF(2370, 560), 14, 4, 9, 13);
    concrete(p, dice, QRectF(2130, 600, 264, 262), QColor(120, 122, 124), 0);
    p.setPen(QPen(QColor(236, 234, 226, 200), 1.4));
    // Two rows of slanted bays for the lorries below, at 645 and 815.
    for (qreal x = 2140; x < 2394; x += 20)
        p.drawLine(QPointF(x, 610), QPointF(x + 10, 680));
    for (qreal x = 2140; x < 2394; x += 20)
        p.drawLine(QPointF(x, 780), QPointF(x + 10, 850));
    for (qreal x = 2150; x < 2380; x += 20) {
        // The two rows face roughly opposite ways, −82° and 98°.
        if (dice.chance(0.7))
            truck(p, dice, QPointF(x, 645), -82, dice.vary(dice.pick(boxColours), 10));
        if (dice.chance(0.6))
            truck(p, dice, QPointF(x, 815), 98, dice.vary(dice.pick(boxColours), 10));
    }
    treeRow(p, dice, QPointF(1710, 866), QPointF(2100, 866), 32, 9);

    // South: a park with trees, the main factory and a trailer yard.
    grass(p, dice, QRectF(0, 926, 780, H - 926));
    hall(p, dice, QRectF(60, 990, 260, 140), QColor(70, 120, 90), 10);
    for (int i = 0; i < 22; ++i)
        clump(p, dice, QPointF(dice.real(360, 760), dice.real(950, 1190)), 18, dice.integer(3, 6),
              8, 14);
    treeRow(p, dice, QPointF(20, 946), QPointF(340, 946), 30, 9);
    concrete(p, dice, QRectF(830, 926, 810, H - 926), QColor(182, 180, 172), 0);
    sawtoothHall(p, dice, QRectF(860, 950, 740, 240), 18);
    concrete(p, dice, QRectF(1690, 926, 704, H - 926), QColor(160, 158, 152), 0);
    // A 14 × 2 grid of trailers 24 px apart; the second row is turned 180°.
    for (int i = 0; i < 14; ++i)
        for (int j = 0; j < 2; ++j)
            if (dice.chance(0.75))
                truck(p, dice, QPointF(1730 + i * 24, 985 + j * 130), 90 + (j ? 180 : 0),
                      dice.vary(QColor(228, 228, 224), 14));
    grass(p, dice, QRectF(2080, 926, 314, H - 926));
    for (int i = 0; i < 12; ++i)
        clump(p, dice, QPointF(dice.real(2100, 2380), dice.real(950, 1190)), 16, dice.integer(3, 5),
              8, 13);

    // Traffic.
    for (qreal x = 60; x < W; x += dice.real(120, 260)) {
        const bool east = dice.chance(0.5);
        const qreal laneY = east ? main.top() + 4 + 56 * 0.625 : main.top() + 4 + 56 * 0.375;
        const qreal outer = east ? main.top() + 4 + 56 * 0.875 : main.top() + 4 + 56 * 0.125;
        if (dice.chance(0.5))
            truck(p, dice, QPointF(x, dice.chance(0.5) ? laneY : outer), east ? 0 : 180,
                  dice.vary(dice.pick(boxColours), 10));
        else
            car(p, dice, QPointF(x, dice.chance(0.5) ? laneY : outer), east ? 0 : 180);
    }
    // On the side roads, trucks run down the west road and cars up the east road, each car 60 px
    // below its truck.
    for (qreal y = 380; y < H; y += dice.real(150, 300)) {
        truck(p, dice, QPointF(westRoad.center().x() + 10, y), 90, QColor(224, 224, 220));
        car(p, dice, QPointF(eastRoad.center().x() - 10, y + 60), -90);
    }
    for (qreal x = 100; x < W; x += dice.real(200, 400))
        car(p, dice, QPointF(x, lowRoad.center().y() + (dice.chance(0.5) ? 9 : -9)), 0);

    // Uneven exposure and thin cloud shadows, broad and faint.
    p.setPen(Qt::NoPen);
    // Centres fall only in the lower 70% of the height; about 60% of the blotches darken and the
    // rest brighten slightly.
    for (int i = 0; i < 40; ++i) {
        const QPointF c(dice.real(0, W), dice.real(H * 0.3, H));
        const qreal rr = dice.real(80, 260);
        QRadialGradient blot(c, rr);
        const QColor tone = dice.chance(0.6) ? QColor(0, 0, 0, 16) : QColor(255, 250, 235, 14);
        blot.setColorAt(0.0, tone);
        blot.setColorAt(1.0, withAlpha(tone, 0));
        p.setBrush(blot);
        p.drawEllipse(c, rr, rr);
    }
    // Oil stains where lorries stand.
    for (const QRectF& yard :
         {QRectF(400, 720, 360, 140), QRectF(2130, 600, 264, 262), QRectF(1690, 926, 380, H - 926)})
        mottle(p, dice, yard, QColor(70, 68, 64), 10, 3, 10, 22, 0.25);
    // Light haze toward the top keeps the titles readable.
    QLinearGradient haze(0, 0, 0, H * 0.32);
    haze.setColorAt(0.0, QColor(246, 246, 242, 120));
    haze.setColorAt(1.0, QColor(246, 246, 242, 0));
    p.fillRect(QRectF(0, 0, W, H * 0.32), haze);
    // Slight warm cast and darker corners, as from a real lens.
    p.fillRect(QRectF(0, 0, W, H), QColor(255, 220, 170, 10));
    // Fully clear out to 60% of the radius, darkening toward the corners.
    QRadialGradient vignette(QPointF(W / 2, H * 0.35), W * 0.75);
    vignette.setColorAt(0.6, QColor(0, 0, 0, 0));
    vignette.setColorAt(1.0, QColor(0, 0, 0, 50));
    p.fillRect(QRectF(0, 0, W, H), vignette);
    // The painter is ended before photograph changes the pixels directly.
    p.end();

    // Grain of ±12 and colours pulled 18% toward grey.
    photograph(img, dice, 6, 0.82);
    return img;
}

// A symmetric outline: flat shoulders at 8% of the height, straight sides down to 45%, then curves
// meeting at the bottom centre.
QPainterPath shieldPath(const QRectF& r) {
    QPainterPath s;
    s.moveTo(r.center().x(), r.top());
    s.cubicTo(r.center().x() + r.width() * 0.25, r.top() + r.height() * 0.08, r.right(),
              r.top() + r.height() * 0.08, r.right(), r.top() + r.height() * 0.08);
    s.lineTo(r.right(), r.top() + r.height() * 0.45);
    s.cubicTo(r.right(), r.top() + r.height() * 0.75, r.center().x() + r.width() * 0.2,
              r.bottom() - r.height() * 0.08, r.center().x(), r.bottom());
    s.cubicTo(r.center().x() - r.width() * 0.2, r.bottom() - r.height() * 0.08, r.left(),
              r.top() + r.height() * 0.75, r.left(), r.top() + r.height() * 0.45);
    s.lineTo(r.left(), r.top() + r.height() * 0.08);
    s.cubicTo(r.left(), r.top() + r.height() * 0.08, r.center().x() - r.width() * 0.25,
              r.top() + r.height() * 0.08, r.center().x(), r.top());
    s.closeSubpath();
    return s;
}

// Ten corners, alternating between the outer and inner radius every 36°, starting straight up at
// −π/2.
QPainterPath star(QPointF c, qreal outer, qreal inner) {
    QPainterPath s;
    for (int i = 0; i < 10; ++i) {
        const qreal a = -M_PI / 2 + i * M_PI / 5;
        const qreal rr = i % 2 ? inner : outer;
        const QPointF pt = c + QPointF(std::cos(a), std::sin(a)) * rr;
        if (i == 0)
            s.moveTo(pt);
        else
            s.lineTo(pt);
    }
    s.closeSubpath();
    return s;
}

// The banner is 700 × 107 pixels, but the main window shows only its top 89 (the picture box
// is 1335 twips high): the emblem, the name and the gold rule all lie within those rows, and
// the rows below them only carry on the background.
constexpr int bannerShown = 89;

QImage banner() {
    QImage img(700, 107, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    QLinearGradient bg(0, 0, 700, 107);
    bg.setColorAt(0.0, QColor(16, 42, 90));
    bg.setColorAt(0.6, QColor(12, 30, 68));
    bg.setColorAt(1.0, QColor(6, 18, 44));
    p.fillRect(img.rect(), bg);
    // A soft sheen across the upper half of the part that shows.
    QLinearGradient sheen(0, 0, 0, bannerShown);
    sheen.setColorAt(0.0, QColor(255, 255, 255, 34));
    sheen.setColorAt(0.5, QColor(255, 255, 255, 6));
    // The sheen fades over the top half of the shown rows and stops sharply at 0.51, about 45 px
    // down.
    sheen.setColorAt(0.51, QColor(255, 255, 255, 0));
    p.fillRect(QRectF(0, 0, 700, bannerShown), sheen);
    // Faint rings to the right, like a radar sweep.
    p.setBrush(Qt::NoBrush);
    for (int i = 1; i <= 9; ++i) {
        // Rings with radii 20 to 180 around (640, 42); alpha falls from 24 to 8 as they widen.
        p.setPen(QPen(QColor(120, 170, 230, 26 - i * 2), 1.5));
        p.drawEllipse(QPointF(640, 42), i * 20.0, i * 20.0);
    }
    // Gold rule along the bottom of the part that shows, two pixels clear of its edge.
    QLinearGradient rule(0, 0, 700, 0);
    rule.setColorAt(0.0, QColor(214, 170, 62));
    rule.setColorAt(0.7, QColor(214, 170, 62, 200));
    rule.setColorAt(1.0, QColor(214, 170, 62, 0));
    p.fillRect(QRectF(0, bannerShown - 5, 700, 3), rule);

    // The emblem: a shield with a star, its tip above the rule.
    const QRectF shieldBox(24, 7, 58, 70);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 80));
    // A dark copy, shifted 2 px down and right, drawn first as the shield's shadow.
    p.drawPath(shieldPath(shieldBox.translated(2, 2)));
    QLinearGradient gold(shieldBox.topLeft(), shieldBox.bottomRight());
    gold.setColorAt(0.0, QColor(250, 222, 130));
    gold.setColorAt(0.5, QColor(214, 168, 58));
    gold.setColorAt(1.0, QColor(150, 104, 26));
    p.setBrush(gold);
    p.drawPath(shieldPath(shieldBox));
    // Inset 5 px on three sides and 6 at the bottom, leaving a gold border round the blue.
    const QRectF innerBox = shieldBox.adjusted(5, 5, -5, -6);
    QLinearGradient blue(innerBox.topLeft(), innerBox.bottomLeft());
    blue.setColorAt(0.0, QColor(40, 92, 170));
    blue.setColorAt(1.0, QColor(14, 40, 96));
    p.setBrush(blue);
    p.drawPath(shieldPath(innerBox));
    p.setBrush(QColor(250, 236, 190));
    p.drawPath(star(QPointF(innerBox.center().x(), innerBox.center().y() - 2), 15, 6));

    QFont title(QStringLiteral("Liberation Sans"));
    title.setPixelSize(40);
    title.setBold(true);
    title.setLetterSpacing(QFont::AbsoluteSpacing, 4);
    p.setFont(title);
    // The title is drawn twice: a dark copy 2 px down and right, then the white text over it.
    p.setPen(QColor(0, 0, 0, 110));
    p.drawText(QPointF(104, 48), QStringLiteral("JAGAWISMA"));
    p.setPen(QColor(250, 250, 252));
    p.drawText(QPointF(102, 46), QStringLiteral("JAGAWISMA"));
    QFont sub(QStringLiteral("Liberation Sans"));
    sub.setPixelSize(16);
    sub.setLetterSpacing(QFont::AbsoluteSpacing, 1);
    p.setFont(sub);
    p.setPen(QColor(200, 214, 236));
    p.drawText(QPointF(104, 72), QStringLiteral("Sistem Keamanan PT WIRANDAKA"));
    p.end();
    // 3780 dots per metre is 96 / 0.0254 ≈ 3779.5, rounded.
    img.setDotsPerMeterX(dotsPerMeter96);
    img.setDotsPerMeterY(dotsPerMeter96);
    return img;
}

// The program's icon for the desktop menu (the package installs it): the banner's emblem alone,
// on a clear background, drawn four times larger and scaled down.
QImage programIcon(int size) {
    // Laid out on a 64-unit grid at four times the size: size 64 gives 256 px and unit = 4.
    const int big = size * 4;
    // Premultiplied ARGB filled with transparent, so the icon has no background, unlike the grey
    // button icons.
    QImage img(big, big, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // The shield takes 46 × 56 of the 64 units, a little narrower in proportion than the banner's
    // 58 × 70.
    const qreal unit = big / 64.0;
    const QRectF shieldBox(9 * unit, 4 * unit, 46 * unit, 56 * unit);
    p.setPen(Qt::NoPen);
    QLinearGradient gold(shieldBox.topLeft(), shieldBox.bottomRight());
    gold.setColorAt(0.0, QColor(250, 222, 130));
    gold.setColorAt(0.5, QColor(214, 168, 58));
    gold.setColorAt(1.0, QColor(150, 104, 26));
    p.setBrush(gold);
    p.drawPath(shieldPath(shieldBox));
    const QRectF innerBox = shieldBox.adjusted(4 * unit, 4 * unit, -4 * unit, -5 * unit);
    QLinearGradient blue(innerBox.topLeft(), innerBox.bottomLeft());
    blue.setColorAt(0.0, QColor(40, 92, 170));
    blue.setColorAt(1.0, QColor(14, 40, 96));
    p.setBrush(blue);
    p.drawPath(shieldPath(innerBox));
    p.setBrush(QColor(250, 236, 190));
    p.drawPath(star(QPointF(innerBox.center().x(), innerBox.center().y() - 1.5 * unit), 12 * unit,
                    5 * unit));
    p.end();
    // The image is square, so ignoring the aspect ratio does not distort it.
    return img.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// Icons are drawn four times larger and scaled down, which gives cleaner edges at 50 pixels.
constexpr int over = 4;

// The painter is scaled by `over`, so draw works in the final icon's pixels while the canvas is
// four times larger: 50×50 is painted on 200×200. The smooth scaling down then blends each 4×4
// block into one pixel.
template <typename Draw> QImage icon(QSize size, Draw draw) {
    QImage big(size * over, QImage::Format_RGB32);
    big.fill(buttonGrey);
    QPainter p(&big);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(over, over);
    draw(p, QSizeF(size));
    p.end();
    QImage small = big.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    small.setDotsPerMeterX(dotsPerMeter96);
    small.setDotsPerMeterY(dotsPerMeter96);
    return small;
}

// r is half the smaller side less 3: 22 for 50×50, and 21.5 for 50×49.
void plusDisc(QPainter& p, QSizeF s, const QColor& colour) {
    const QPointF c(s.width() / 2, s.height() / 2);
    const qreal r = std::min(s.width(), s.height()) / 2 - 3;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 60));
    p.drawEllipse(c + QPointF(1, 1.4), r, r);
    QRadialGradient g(c + QPointF(-r * 0.35, -r * 0.4), r * 1.5);
    g.setColorAt(0.0, colour.lighter(140));
    g.setColorAt(0.6, colour);
    g.setColorAt(1.0, colour.darker(150));
    p.setBrush(g);
    p.setPen(QPen(colour.darker(170), 1.0));
    p.drawEllipse(c, r, r);
    // For r = 22, each arm reaches 12.76 px from the centre and the bars are 6.6 px thick.
    const qreal arm = r * 0.58, half = r * 0.15;
    QPainterPath plus;
    plus.addRoundedRect(QRectF(c.x() - arm, c.y() - half, 2 * arm, 2 * half), 1.2, 1.2);
    plus.addRoundedRect(QRectF(c.x() - half, c.y() - arm, 2 * half, 2 * arm), 1.2, 1.2);
    // Winding fill makes the square where the bars cross filled rather than a hole; simplified
    // joins the two bars into one outline.
    plus.setFillRule(Qt::WindingFill);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 60));
    p.drawPath(plus.simplified().translated(0.6, 0.8));
    p.setBrush(Qt::white);
    p.drawPath(plus.simplified());
}

void pencilIcon(QPainter& p, QSizeF s) {
    // A rounded square with a 4 px margin, its shadow drawn 1 px right and 1.4 px down first.
    const QRectF square(4, 4, s.width() - 8, s.height() - 8);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 60));
    p.drawRoundedRect(square.translated(1, 1.4), 6, 6);
    QLinearGradient g(square.topLeft(), square.bottomRight());
    g.setColorAt(0.0, QColor(255, 176, 70));
    g.setColorAt(1.0, QColor(214, 104, 16));
    p.setBrush(g);
    p.setPen(QPen(QColor(160, 80, 10), 1.0));
    p.drawRoundedRect(square, 6, 6);

    p.save();
    p.translate(s.width() / 2, s.height() / 2);
    // Turned −45° about the centre, so the pencil runs from lower left to upper right.
    p.rotate(-45);
    // Pencil along the x axis, point to the left (ending bottom-left).
    const qreal len = 34, w = 8;
    // With len 34, x0 = −17: the point runs from −17 to −9, the body from −9 to 11, the ferrule
    // from 11 to 13.5 and the eraser from 13.5 to 17.
    const qreal x0 = -len / 2;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 70));
    p.drawRect(QRectF(x0 + 8, -w / 2 + 1.5, len - 8, w));
    // Body with three faces.
    p.fillRect(QRectF(x0 + 8, -w / 2, len - 14, w / 3), QColor(255, 226, 90));
    p.fillRect(QRectF(x0 + 8, -w / 2 + w / 3, len - 14, w / 3), QColor(244, 196, 40));
    p.fillRect(QRectF(x0 + 8, -w / 2 + 2 * w / 3, len - 14, w / 3), QColor(206, 150, 20));
    // Ferrule and eraser.
    p.fillRect(QRectF(len / 2 - 6, -w / 2, 2.5, w), QColor(196, 200, 206));
    p.fillRect(QRectF(len / 2 - 3.5, -w / 2, 3.5, w), QColor(236, 120, 130));
    // Sharpened wood and lead.
    QPolygonF wood;
    wood << QPointF(x0 + 8, -w / 2) << QPointF(x0, 0) << QPointF(x0 + 8, w / 2);
    p.setBrush(QColor(240, 208, 160));
    p.drawPolygon(wood);
    QPolygonF lead;
    lead << QPointF(x0 + 2.8, -w / 2 * 0.35) << QPointF(x0, 0) << QPointF(x0 + 2.8, w / 2 * 0.35);
    p.setBrush(QColor(50, 50, 56));
    p.drawPolygon(lead);
    p.setPen(QPen(QColor(120, 80, 10), 0.6));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(x0 + 8, -w / 2, len - 8, w));
    p.restore();
}

void binIcon(QPainter& p, QSizeF s) {
    // The coordinates assume an icon about 50 px high; the body runs from y 15 to 45.
    const qreal cx = s.width() / 2;
    const QColor red(206, 38, 34);
    // Body narrows toward the floor.
    QPolygonF body;
    body << QPointF(cx - 13, 15) << QPointF(cx + 13, 15) << QPointF(cx + 10, 45)
         << QPointF(cx - 10, 45);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 60));
    p.drawPolygon(body.translated(1.2, 1.2));
    QLinearGradient g(cx - 13, 0, cx + 13, 0);
    g.setColorAt(0.0, red.lighter(135));
    g.setColorAt(0.45, red);
    g.setColorAt(1.0, red.darker(160));
    p.setBrush(g);
    p.setPen(QPen(red.darker(190), 1.0));
    p.drawPolygon(body);
    // Ribs.
    p.setPen(QPen(QColor(255, 255, 255, 120), 1.6, Qt::SolidLine, Qt::RoundCap));
    // Each rib moves 0.8 of its offset toward the centre at the bottom, following the narrowing
    // body.
    for (qreal dx : {-6.5, 0.0, 6.5})
        p.drawLine(QPointF(cx + dx, 19), QPointF(cx + dx * 0.8, 41));
    // Lid and handle.
    p.setPen(QPen(red.darker(190), 1.0));
    QLinearGradient lid(0, 9, 0, 14);
    lid.setColorAt(0.0, red.lighter(140));
    lid.setColorAt(1.0, red.darker(120));
    p.setBrush(lid);
    p.drawRoundedRect(QRectF(cx - 16, 9.5, 32, 5), 1.5, 1.5);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(red.darker(150), 2.2));
    p.drawRoundedRect(QRectF(cx - 5, 5, 10, 5), 1.5, 1.5);
}

void lockIcon(QPainter& p, QSizeF s) {
    // The lock sits 2 px left of centre to leave room for the badge at the lower right.
    const qreal cx = s.width() / 2 - 2;
    // Shackle.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(90, 94, 100), 5.0, Qt::SolidLine, Qt::FlatCap));
    QPainterPath shackle;
    shackle.moveTo(cx - 9, 24);
    shackle.lineTo(cx - 9, 15);
    // The arc starts at 180° and sweeps −180°, from the left side over the top to the right side.
    shackle.arcTo(QRectF(cx - 9, 6, 18, 18), 180, -180);
    shackle.lineTo(cx + 9, 24);
    p.drawPath(shackle);
    p.setPen(QPen(QColor(200, 204, 210), 1.6, Qt::SolidLine, Qt::FlatCap));
    // A thin light copy of the shackle, shifted up and left, as a highlight.
    p.drawPath(shackle.translated(-0.8, -0.6));
    // Body.
    const QRectF body(cx - 15, 22, 30, 23);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 60));
    p.drawRoundedRect(body.translated(1.2, 1.4), 3, 3);
    QLinearGradient g(body.topLeft(), body.bottomRight());
    g.setColorAt(0.0, QColor(250, 214, 110));
    g.setColorAt(0.5, QColor(212, 160, 40));
    g.setColorAt(1.0, QColor(150, 104, 20));
    p.setBrush(g);
    p.setPen(QPen(QColor(120, 80, 10), 1.0));
    p.drawRoundedRect(body, 3, 3);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 40, 10));
    p.drawEllipse(QPointF(cx, 31), 3, 3);
    QPolygonF slot;
    slot << QPointF(cx - 1.5, 32) << QPointF(cx + 1.5, 32) << QPointF(cx + 2, 39)
         << QPointF(cx - 2, 39);
    p.drawPolygon(slot);
    // The cross: a red badge.
    const QPointF bc(s.width() - 12, s.height() - 12);
    p.setBrush(QColor(0, 0, 0, 60));
    p.drawEllipse(bc + QPointF(0.8, 1), 10, 10);
    p.setBrush(QColor(255, 255, 255));
    p.drawEllipse(bc, 10, 10);
    QRadialGradient rg(bc + QPointF(-3, -3), 12);
    rg.setColorAt(0.0, QColor(246, 80, 70));
    rg.setColorAt(1.0, QColor(176, 20, 16));
    p.setBrush(rg);
    p.drawEllipse(bc, 8.6, 8.6);
    p.setPen(QPen(Qt::white, 2.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(bc + QPointF(-4, -4), bc + QPointF(4, 4));
    p.drawLine(bc + QPointF(4, -4), bc + QPointF(-4, 4));
}

// A quality of −1 lets the format use its default; a failure is reported on stderr and returns
// false.
bool save(const QImage& img, const QDir& dir, const QString& name, const char* format,
          int quality = -1) {
    if (img.save(dir.filePath(name), format, quality))
        return true;
    QTextStream(stderr) << "cannot write " << dir.filePath(name) << '\n';
    return false;
}

} // namespace

int main(int argc, char** argv) {
    // Needs no screen: everything is drawn into images.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        QTextStream(stderr) << "usage: make-pictures FOLDER\n";
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    // mkpath also succeeds when the folder already exists, so running again into the same folder
    // works.
    if (!QDir().mkpath(dir.path())) {
        QTextStream(stderr) << "cannot make " << dir.path() << '\n';
        return 1;
    }

    // Only aerialView draws from the generator; the banner and the icons use no random choices.
    Dice dice(20240611);
    bool ok = true;

    const QImage site = aerialView(dice);
    // The three copies keep close to the master's 1.995 ratio: 1336/670, 1995/1000 and 1000/501.
    for (const QSize size : {QSize(1336, 670), QSize(1995, 1000), QSize(1000, 501)}) {
        QImage copy = site.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        copy.setDotsPerMeterX(dotsPerMeter96);
        copy.setDotsPerMeterY(dotsPerMeter96);
        // `ok &=` keeps going after a failure, so every file is attempted; main returns 1 if any
        // of them failed.
        ok &= save(copy, dir,
                   QStringLiteral("kawasan_%1x%2.jpg").arg(size.width()).arg(size.height()), "JPG",
                   85);
    }

    ok &= save(banner(), dir, QStringLiteral("banner.png"), "PNG");
    ok &= save(programIcon(64), dir, QStringLiteral("jagawisma.png"), "PNG");

    const QImage orangePlus =
        icon(QSize(50, 50), [](QPainter& p, QSizeF s) { plusDisc(p, s, QColor(240, 130, 20)); });
    // A 24-bit bitmap, as the button loads it with no alpha.
    ok &= save(orangePlus.convertToFormat(QImage::Format_RGB888), dir, QStringLiteral("input.bmp"),
               "BMP");
    // The green plus is 50×49, so its disc radius is 21.5.
    ok &= save(
        icon(QSize(50, 49), [](QPainter& p, QSizeF s) { plusDisc(p, s, QColor(40, 160, 60)); }),
        dir, QStringLiteral("input_hijau.jpg"), "JPG", 85);
    ok &= save(icon(QSize(50, 50), pencilIcon), dir, QStringLiteral("edit.jpg"), "JPG", 85);
    ok &= save(icon(QSize(50, 50), binIcon), dir, QStringLiteral("hapus.jpg"), "JPG", 85);
    ok &= save(icon(QSize(50, 50), lockIcon), dir, QStringLiteral("tutup.jpg"), "JPG", 85);
    return ok ? 0 : 1;
}
