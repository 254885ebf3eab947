#include "machine/reel_strip.h"

#include <QPaintEvent>
#include <QPainter>

namespace krovel {

ReelStrip::ReelStrip(QWidget* reelWindow) : QWidget(reelWindow) {
    // Every pixel is painted here: the strip, and the window's own colour
    // where the strip does not reach.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setGeometry(reelWindow->rect());
}

void ReelStrip::setPixmap(const QPixmap& strip) {
    m_strip = strip;
    update();
}

void ReelStrip::setTop(int top) {
    if (top == m_top) return;
    m_top = top;
    update();
}

void ReelStrip::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRect exposed = event->rect();
    const QRect strip = QRect(QPoint(0, m_top), m_strip.size()).intersected(exposed);
    if (!strip.isEmpty()) painter.drawPixmap(strip, m_strip, strip.translated(0, -m_top));
    const QRegion uncovered = QRegion(exposed) - strip;
    for (const QRect& r : uncovered) painter.fillRect(r, palette().window());
}

}  // namespace krovel
