/*
 * Paints the snow-globe wild into the 100 x 100 cell through the caller's painter. It draws a red
 * plinth with gold trim and the word WILD, then the inside of the glass (sky, wizard, snow drift
 * and flakes) clipped to the circle, then a glint, an inner arc and the rim. The opacity is set
 * once and applies to every layer, and save and restore return the painter to its earlier state.
 */
#include "snow_globe.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <array>

#include "fonts.h"
#include "paint_kit.h"

namespace assetgen {
namespace {

struct Flake {
    double x, y, r;
};
// Flake centres and radii are in cell pixels and all lie inside the glass.
constexpr std::array<Flake, 14> Snow = {{
    {30, 24, 1.6}, {42, 16, 1.3}, {58, 20, 1.7}, {70, 30, 1.4}, {24, 40, 1.2}, {36, 32, 1.0}, {64, 42, 1.5},
    {76, 46, 1.1}, {50, 12, 1.1}, {27, 52, 1.4}, {72, 58, 1.2}, {46, 27, 0.9}, {61, 11, 0.9}, {20, 31, 0.9},
}};

}  // namespace

void paintSnowGlobe(QPainter& p, double opacity) {
    // The emoji is fetched at 100 px and drawn scaled down into a 48 x 48 square.
    const QImage wizard = Fonts::emoji(glyph::Wizard, 100);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setOpacity(opacity);
    const QPointF c(GlobeCentreX, GlobeCentreY);
    const double r = GlobeRadius;

    // base: a dark red plinth with gold trim and the word WILD
    QPainterPath base;
    // The plinth's top edge at y 68 is under the glass, whose circle reaches y 74; the glass is
    // painted later and covers it.
    base.moveTo(27, 68);
    base.lineTo(73, 68);
    base.lineTo(82, 95);
    base.lineTo(18, 95);
    base.closeSubpath();
    QLinearGradient wood(0, 68, 0, 95);
    wood.setColorAt(0.0, QColor(0xC6, 0x28, 0x28));
    wood.setColorAt(1.0, QColor(0x5A, 0x06, 0x06));
    p.setPen(QPen(QColor(0x30, 0x00, 0x00), 2.0));
    p.setBrush(wood);
    p.drawPath(base);
    p.setPen(QPen(QColor(0xFF, 0xD5, 0x4F), 2.0));
    p.drawLine(QPointF(24, 72), QPointF(76, 72));
    const QPainterPath word = textPath(QStringLiteral("WILD"), Fonts::sansBold(40), QPointF(50, 84.5), 52, 14);
    // A shadow offset of 0 draws the word without a drop shadow.
    paintOutlined(p, word, QColor(0xFF, 0xF6, 0xC0), QColor(0xF0, 0xA8, 0x00), QColor(0x30, 0x00, 0x00), 2.5, 0);

    // inside the glass: pale winter sky, snow drift, the wizard and snowflakes
    QPainterPath glass;
    glass.addEllipse(c, r, r);
    QRadialGradient sky(c + QPointF(0, -8), r * 1.2);
    sky.setColorAt(0.0, QColor(0xE8, 0xF8, 0xFF));
    sky.setColorAt(1.0, QColor(0x6C, 0xB8, 0xF0));
    p.setPen(Qt::NoPen);
    p.setBrush(sky);
    p.drawPath(glass);
    // Everything up to setClipping(false) is cut off at the circle. The drift ellipse is centred
    // at y 80 with a half height of 14, so only its top shows, as a mound from y 66 to the rim.
    p.setClipPath(glass);
    p.drawImage(QRectF(c.x() - 24, c.y() - 22, 48, 48), wizard);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(c.x(), c.y() + r + 6), r * 1.1, 14);
    for (const Flake& f : Snow) {
        p.setBrush(QColor(255, 255, 255, 235));
        p.drawEllipse(QPointF(f.x, f.y), f.r, f.r);
    }
    // Clipping is turned off before the glint and rim, because the rim straddles the circle's
    // edge.
    p.setClipping(false);

    // the glass itself: a glint and a rim
    QRadialGradient glint(c + QPointF(-14, -16), 14);
    glint.setColorAt(0.0, QColor(255, 255, 255, 210));
    glint.setColorAt(1.0, QColor(255, 255, 255, 0));
    p.setBrush(glint);
    p.drawEllipse(c + QPointF(-14, -16), 14, 10);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 255, 255, 200), 2.0, Qt::SolidLine, Qt::RoundCap));
    // Qt counts arc angles in sixteenths of a degree, counter-clockwise from three o'clock, so
    // this arc runs from 95° to 165° along the upper left, 4 px inside the rim.
    p.drawArc(QRectF(c.x() - r + 4, c.y() - r + 4, 2 * r - 8, 2 * r - 8), 95 * 16, 70 * 16);
    p.setPen(QPen(QColor(0x1A, 0x3A, 0x70), 2.2));
    p.drawEllipse(c, r, r);
    p.restore();
}

}  // namespace assetgen
