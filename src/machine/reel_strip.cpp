#include "machine/reel_strip.h"

#include <QPaintEvent>
#include <QPainter>

#include "platform/server_pictures.h"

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

bool ReelStrip::drawOnServer(platform::ServerPictures& server) const {
    const QPoint at = mapTo(window(), QPoint(0, 0));
    return server.draw(m_strip, at + QPoint(0, m_top), shownArea(), palette().window().color());
}

QRegion ReelStrip::shownArea() const {
    const QWidget* top = window();
    QRegion area(QRect(mapTo(top, QPoint(0, 0)), size()));
    for (const QWidget* w = this; w != top; w = w->parentWidget()) {
        const QWidget* parent = w->parentWidget();
        area &= QRect(parent->mapTo(top, QPoint(0, 0)), parent->size());
        // Siblings created or raised later lie above.
        const QObjectList& siblings = parent->children();
        for (qsizetype i = siblings.indexOf(const_cast<QWidget*>(w)) + 1; i < siblings.size(); ++i) {
            const auto* above = qobject_cast<const QWidget*>(siblings[i]);
            if (above && !above->isWindow() && above->isVisible())
                area -= QRect(above->mapTo(top, QPoint(0, 0)), above->size());
        }
    }
    return area;
}

}  // namespace krovel
