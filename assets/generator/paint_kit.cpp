/*
 * Drawing helpers shared by the picture code: glows, sparkles, lit balls, a gold gradient, text
 * turned into paths, and an outlined lettering style. Each helper that paints saves the painter
 * state and restores it before returning, so the caller's pen, brush, hints and clip come back
 * unchanged. The text helpers build a path with QPainterPath::addText and then map it through a
 * transform that centres its bounding box on a given point.
 */
#include "paint_kit.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <algorithm>

namespace assetgen {

void drawSparkle(QPainter& p, QPointF c, double r, QColor colour) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QColor halo = colour;
    // The halo takes 35% of the sparkle's own alpha, so a faded sparkle also gets a fainter halo.
    halo.setAlphaF(0.35 * colour.alphaF());
    drawGlow(p, c, r * 0.7, halo);
    // The curved sides pass through control points 0.3 w from the centre, which keeps the arms
    // thin: with r = 10, w is 2.2 and the control points sit 0.66 px off the centre.
    const double w = r * 0.22;
    QPainterPath star;
    star.moveTo(c.x(), c.y() - r);
    star.quadTo(c.x() + w * 0.3, c.y() - w * 0.3, c.x() + r, c.y());
    star.quadTo(c.x() + w * 0.3, c.y() + w * 0.3, c.x(), c.y() + r);
    star.quadTo(c.x() - w * 0.3, c.y() + w * 0.3, c.x() - r, c.y());
    star.quadTo(c.x() - w * 0.3, c.y() - w * 0.3, c.x(), c.y() - r);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPath(star);
    p.restore();
}

void drawGlow(QPainter& p, QPointF c, double r, QColor colour) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // The gradient ends in the same colour at zero alpha, so the glow fades out without changing
    // hue.
    QRadialGradient g(c, r);
    g.setColorAt(0.0, colour);
    QColor edge = colour;
    edge.setAlpha(0);
    g.setColorAt(1.0, edge);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(c, r, r);
    p.restore();
}

QConicalGradient goldSweep(QPointF c, double angle) {
    // The stops at 0 and 1 match, so the sweep closes on itself without a seam; angle only turns
    // where the sweep starts.
    QConicalGradient gold(c, angle);
    gold.setColorAt(0.0, QColor(0xFF, 0xF1, 0xA8));
    gold.setColorAt(0.25, QColor(0xC0, 0x80, 0x0C));
    gold.setColorAt(0.5, QColor(0xFF, 0xE0, 0x70));
    gold.setColorAt(0.75, QColor(0x96, 0x5C, 0x00));
    gold.setColorAt(1.0, QColor(0xFF, 0xF1, 0xA8));
    return gold;
}

void drawShadedBall(QPainter& p, QPointF c, double r, const BallShade& shade) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // The gradient centre is moved 0.3 r toward the upper left and given a radius of 1.15 r. The
    // lower-right edge lies about 1.42 r from that centre, beyond the last stop, so the default
    // pad spread paints it in the plain edge colour.
    QRadialGradient g(c - QPointF(r * 0.3, r * 0.3), r * 1.15);
    g.setColorAt(0.0, shade.highlight);
    g.setColorAt(0.33, shade.body);
    g.setColorAt(1.0, shade.edge);
    // A width of zero or less draws the ball with no outline.
    p.setPen(shade.outlineWidth > 0 ? QPen(shade.outline, shade.outlineWidth) : QPen(Qt::NoPen));
    p.setBrush(g);
    p.drawEllipse(c, r, r);
    p.restore();
}

QPainterPath textPath(const QString& text, const QFont& font, QPointF c, double w, double h) {
    QPainterPath raw;
    raw.addText(0, 0, font, text);
    const QRectF box = raw.boundingRect();
    // The smaller ratio wins so that both sides fit: an 80 x 40 box fitted into 14 x 19 is scaled
    // by min(0.175, 0.475) and comes out 14 x 7.
    const double scale = std::min(w / box.width(), h / box.height());
    QTransform t;
    // Qt applies these steps last first: the box centre moves to the origin, then the path is
    // scaled, then it moves to c.
    t.translate(c.x(), c.y());
    t.scale(scale, scale);
    t.translate(-box.center().x(), -box.center().y());
    return t.map(raw);
}

QSizeF squeezeForAll(const QStringList& texts, const QFont& font, double w, double h) {
    double widest = 0, tallest = 0;
    for (const QString& text : texts) {
        QPainterPath raw;
        raw.addText(0, 0, font, text);
        widest = std::max(widest, raw.boundingRect().width());
        tallest = std::max(tallest, raw.boundingRect().height());
    }
    // The upright scale makes the tallest text h high, and the sideways scale stays the same
    // unless the widest text would then be wider than w. For example, h 20, tallest 40, widest 200
    // and w 80 give (0.4, 0.5).
    const double upright = h / tallest;
    return {std::min(upright, w / widest), upright};
}

QPainterPath scaledText(const QString& text, const QFont& font, QPointF c, QSizeF scale) {
    QPainterPath raw;
    raw.addText(0, 0, font, text);
    const QRectF box = raw.boundingRect();
    QTransform t;
    t.translate(c.x(), c.y());
    t.scale(scale.width(), scale.height());
    t.translate(-box.center().x(), -box.center().y());
    return t.map(raw);
}

void paintOutlined(QPainter& p, const QPainterPath& path, QColor light, QColor dark, QColor outline,
                   double outlineWidth, double shadowOffset) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = path.boundingRect();
    // The shadow is both stroked and filled at the outline's width, so it shows the same shape as
    // the outlined letters.
    if (shadowOffset > 0) {
        p.setPen(QPen(QColor(0, 0, 0, 110), outlineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(QColor(0, 0, 0, 110));
        p.drawPath(path.translated(shadowOffset, shadowOffset));
    }
    // The outline is stroked before the fill goes over it, so only the outer half of its width
    // shows.
    p.setPen(QPen(outline, outlineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    QLinearGradient fill(box.topLeft(), box.bottomLeft());
    fill.setColorAt(0.0, light);
    // The middle stop, at 0.45, is already 35% of the way to dark.
    fill.setColorAt(0.45, mix(light, dark, 0.35));
    fill.setColorAt(1.0, dark);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawPath(path);
    // a thin highlight along the upper edge
    p.setClipPath(path);
    p.setPen(QPen(QColor(255, 255, 255, 120), outlineWidth * 0.35));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path.translated(outlineWidth * 0.25, outlineWidth * 0.3));
    p.restore();
}

QColor mix(QColor a, QColor b, double t) {
    // Each channel is rounded to the nearest value: red from 0 to 255 at t = 0.35 gives 89.25 +
    // 0.5, which becomes 89.
    auto lerp = [t](int x, int y) { return int(x + (y - x) * t + 0.5); };
    return QColor(lerp(a.red(), b.red()), lerp(a.green(), b.green()), lerp(a.blue(), b.blue()),
                  lerp(a.alpha(), b.alpha()));
}

QImage blankPicture(int w, int h, QColor fill) {
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(fill);
    return img;
}

}  // namespace assetgen
