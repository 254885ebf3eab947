/*
 * Draws one 30-pixel square tab for each entry of krovel::LineDrawings, twice: once lit in the
 * line's own colour and once in grey. lineTab paints a raised rounded face with a vertical
 * gradient, then writes the line number as an outline path, stroked in a rim colour and filled in
 * a digit colour picked for contrast. writeLineTabs gives the lit tabs the low file numbers and
 * the grey ones the numbers after them.
 */
#include "line_tabs.h"

#include <QLinearGradient>
#include <QPainter>

#include "asset_writer.h"
#include "fonts.h"
#include "paint_kit.h"
#include "presentation/line_drawing.h"

namespace assetgen {
namespace {

constexpr int TabPixels = 30;
constexpr int LineCount = int(krovel::LineDrawings.size());

QImage lineTab(int line, bool lit) {
    const std::uint32_t rgb = krovel::LineDrawings[line - 1].colour;
    const QColor colour = lit ? QColor::fromRgb(rgb) : QColor(0x80, 0x80, 0x80);
    // dark digits on light colours, white digits on dark ones
    const bool lightFace = qGray(colour.rgb()) > 120;
    const QColor digits = lit ? (lightFace ? QColor(0x10, 0x10, 0x10) : Qt::white) : QColor(0x50, 0x50, 0x50);
    const QColor digitRim = lit ? (lightFace ? QColor(255, 255, 255, 150) : QColor(0, 0, 0, 200)) : QColor(0xB0, 0xB0, 0xB0);

    QImage img = blankPicture(TabPixels, TabPixels, Qt::black);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // a raised face: light upper edge, dark lower edge, the colour between
    QLinearGradient face(0, 0, 0, TabPixels);
    face.setColorAt(0.0, colour.lighter(lit ? 135 : 115));
    face.setColorAt(0.5, colour);
    face.setColorAt(1.0, colour.darker(150));
    p.setPen(QPen(QColor(0x18, 0x18, 0x18), 1.0));
    p.setBrush(face);
    p.drawRoundedRect(QRectF(0.5, 0.5, TabPixels - 1, TabPixels - 1), 5, 5);
    p.setPen(QPen(QColor(255, 255, 255, lit ? 140 : 70), 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(2, 2, TabPixels - 4, TabPixels - 4), 4, 4);

    // Single digits fit a 14-wide box and two digits a 24-wide one, both 19 high, so the digits
    // keep their proportions and stay the same height.
    const QPainterPath number = textPath(QString::number(line), Fonts::sansBold(40), QPointF(15, 15.5),
                                         line < 10 ? 14 : 24, 19);
    // The rim is stroked before the fill goes over it, so only the outer half of its 2 px shows.
    p.setPen(QPen(digitRim, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(number);
    p.setPen(Qt::NoPen);
    p.setBrush(digits);
    p.drawPath(number);
    return img;
}

}  // namespace

void writeLineTabs(const AssetWriter& out) {
    for (int lit = 1; lit >= 0; --lit)
        for (int line = 1; line <= LineCount; ++line) {
            const int number = line + (lit ? 0 : LineCount);
            out.picture(lineTab(line, lit), QStringLiteral("pictures/linepics/%1.argb").arg(number, 2, 10, QLatin1Char('0')));
        }
}

}  // namespace assetgen
