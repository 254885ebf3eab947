#include "icon_and_cursor.h"

#include <QPainter>
#include <QPainterPath>

#include "asset_writer.h"
#include "paint_kit.h"
#include "symbol_art.h"

namespace assetgen {
namespace {

constexpr int IconSize = 64, CursorSize = 32;
constexpr QPointF FingerTip(13, 5);

// The wizard's portrait: a round icon, transparent outside its gold frame.
QImage icon() {
    QImage img = blankPicture(IconSize, IconSize);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(IconSize / 100.0, IconSize / 100.0);
    paintSymbol(p, krovel::Symbol::Wizard);
    return img;
}

// A white gloved hand pointing up, outlined in black.
QImage hand() {
    QPainterPath h;
    const double x = FingerTip.x(), y = FingerTip.y();
    h.moveTo(x - 2.5, y + 2);
    h.quadTo(x - 2.5, y - 0.2, x, y);                  // tip of the index finger
    h.quadTo(x + 2.5, y - 0.2, x + 2.5, y + 2);
    h.lineTo(x + 2.5, y + 10);                          // down the finger to the knuckles
    h.quadTo(x + 5, y + 8.5, x + 7, y + 11);            // middle finger
    h.quadTo(x + 9.5, y + 9.5, x + 11, y + 12.5);       // ring finger
    h.quadTo(x + 13.5, y + 11.5, x + 14.5, y + 14.5);   // little finger
    h.lineTo(x + 14.5, y + 19);
    h.quadTo(x + 14, y + 24, x + 11, y + 25.5);         // heel of the hand
    h.lineTo(x + 0, y + 25.5);
    h.quadTo(x - 3, y + 22, x - 6, y + 18);             // wrist to thumb
    h.lineTo(x - 9, y + 13.5);
    h.quadTo(x - 9.5, y + 11, x - 7, y + 11.5);         // thumb tip
    h.lineTo(x - 2.5, y + 15);
    h.closeSubpath();

    QImage img = blankPicture(CursorSize, CursorSize);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1.3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::white);
    p.drawPath(h);
    // the creases between the folded fingers
    p.setPen(QPen(QColor(0x40, 0x40, 0x40), 1.0));
    for (const double dx : {7.0, 11.0}) p.drawLine(QPointF(x + dx, y + 11.5), QPointF(x + dx, y + 15));
    return img;
}

}  // namespace

void writeIconAndCursor(const AssetWriter& out) {
    out.picture(icon(), QStringLiteral("pictures/icon.png"), AssetWriter::Alpha::Keep);
    out.picture(hand(), QStringLiteral("pictures/hand.png"), AssetWriter::Alpha::Keep);
}

}  // namespace assetgen
