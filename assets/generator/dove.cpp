#include "dove.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace assetgen {
namespace {

const QColor Outline(0x4A, 0x4E, 0x60);

QPainterPath bodyPath() {
    QPainterPath b;
    b.moveTo(24, 48);
    b.cubicTo(23, 37, 35, 33, 41, 40);   // crown and nape
    b.cubicTo(50, 45, 64, 46, 76, 47);   // back
    b.lineTo(95, 42);                    // upper tail feathers
    b.cubicTo(98, 48, 98, 54, 96, 60);   // tail fan
    b.lineTo(76, 58);
    b.cubicTo(62, 68, 42, 70, 33, 62);   // belly
    b.cubicTo(27, 58, 24, 53, 24, 48);   // breast and chin
    b.closeSubpath();
    return b;
}

// A wing in its own frame: the shoulder at the origin, raised upwards and
// swept back, with the long flight feathers fingered at its tip.
QPainterPath wingPath() {
    QPainterPath w;
    w.moveTo(-7, 0);
    w.cubicTo(-10, -14, -6, -34, 12, -52);  // leading edge up to the tip
    w.quadTo(15, -46, 17, -44);
    w.lineTo(24, -47);
    w.quadTo(23, -40, 24, -37);
    w.lineTo(32, -38);
    w.quadTo(29, -31, 30, -28);
    w.lineTo(38, -27);
    w.quadTo(33, -21, 33, -17);
    w.lineTo(38, -13);
    w.cubicTo(30, -4, 14, 4, -7, 0);
    w.closeSubpath();
    return w;
}

void paintWing(QPainter& p, QPointF shoulder, double lift, double scale, QColor light, QColor shade) {
    // lift 1: raised; 0: spread flat (seen edge-on, thin); -1: lowered
    const double sy = lift >= 0 ? 0.15 + 0.85 * lift : -(0.15 + 0.85 * -lift);
    QTransform t;
    t.translate(shoulder.x(), shoulder.y());
    t.scale(scale, scale * sy);
    QLinearGradient g(shoulder, t.map(QPointF(14, -48)));
    g.setColorAt(0.0, light);
    g.setColorAt(1.0, shade);
    p.setBrush(g);
    p.setPen(QPen(Outline, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(t.map(wingPath()));
    // the edge of the coverts, parallel to the leading edge
    QPainterPath coverts;
    coverts.moveTo(0, -4);
    coverts.cubicTo(-1, -16, 6, -26, 16, -32);
    coverts.cubicTo(22, -24, 28, -14, 30, -10);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0xA0, 0xA6, 0xBC), 1.0));
    p.drawPath(t.map(coverts));
}

}  // namespace

void paintDove(QPainter& p, const QRectF& box, double wingPhase, double opacity) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(p.opacity() * opacity);
    p.translate(box.topLeft());
    p.scale(box.width() / 100.0, box.height() / 100.0);
    // the far wing, behind the body and a little smaller
    paintWing(p, QPointF(55, 46), wingPhase, 0.85, QColor(0xE4, 0xE6, 0xEE), QColor(0xB8, 0xBE, 0xD0));
    // body
    QRadialGradient body(QPointF(44, 46), 34);
    body.setColorAt(0.0, Qt::white);
    body.setColorAt(0.7, QColor(0xF0, 0xF2, 0xF8));
    body.setColorAt(1.0, QColor(0xC4, 0xC8, 0xD8));
    p.setBrush(body);
    p.setPen(QPen(Outline, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(bodyPath());
    // beak and eye
    QPainterPath beak;
    beak.moveTo(25, 43.5);
    beak.lineTo(15, 47);
    beak.lineTo(25, 49.5);
    beak.closeSubpath();
    p.setBrush(QColor(0xF2, 0x8C, 0x1C));
    p.setPen(QPen(QColor(0x8A, 0x40, 0x00), 1.0));
    p.drawPath(beak);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x10, 0x10, 0x18));
    p.drawEllipse(QPointF(31, 42.5), 2.2, 2.2);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(31.6, 41.9), 0.7, 0.7);
    // the near wing, in front of the body
    paintWing(p, QPointF(50, 50), wingPhase, 1.0, Qt::white, QColor(0xCC, 0xD2, 0xE2));
    p.restore();
}

}  // namespace assetgen
