/*
 * Paints each visible pay-line segment as a six-pixel, round-capped, antialiased line. The
 * segments come from an array held by reference and are read again at every paint, so a caller
 * changes an entry and calls update to redraw.
 */
#include "machine/line_shapes.h"

#include <QPainter>

#include "machine/main_window.h"
#include "platform/twips.h"

namespace krovel {

namespace {
constexpr int LineWidthPx = 6;
}

LineShapes::LineShapes(const std::array<LineShape, 7>& shapes, QWidget* parent) : QWidget(parent), m_shapes(shapes) {
    // Clicks pass through the layer to whatever lies beneath it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
}

void LineShapes::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Entry 0 is skipped; only entries 1 to 6 are drawn.
    for (std::size_t i = 1; i < m_shapes.size(); ++i) {
        const LineShape& s = m_shapes[i];
        if (!s.visible) continue;
        p.setPen(QPen(s.colour, LineWidthPx, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(platform::pointTwips(s.x1, s.y1), platform::pointTwips(s.x2, s.y2));
    }
}

}  // namespace krovel
