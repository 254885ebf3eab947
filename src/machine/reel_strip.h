#pragma once
// A reel's strip picture as seen through its reel window: the window shows
// the slice of the tall strip that lies at the strip's Top. The widget fills
// the reel window and draws only that slice, opaquely, so neither the window
// behind it nor anything beneath is painted while the reels spin, and moving
// the strip costs one paint of the window and nothing more.

#include <QPixmap>
#include <QRegion>
#include <QWidget>

namespace platform {
class ServerPictures;
}

namespace krovel {

class ReelStrip : public QWidget {
public:
    explicit ReelStrip(QWidget* reelWindow);

    void setPixmap(const QPixmap& strip);
    const QPixmap& pixmap() const { return m_strip; }

    // Where the strip's top edge lies in the window, in pixels (0 or less
    // while the strip covers the window from its top).
    int top() const { return m_top; }
    // Places the strip at `top` pixels. The window shows it at the next paint.
    void setTop(int top);

    // Draws the strip at its Top straight onto the window through the
    // display server's copy of it, only where the window shows this widget.
    // Qt's own picture of the window catches up at the next paint, which
    // setTop has already asked for. False when the server could not take the
    // strip.
    bool drawOnServer(platform::ServerPictures& server) const;

    // What of this widget the window shows, in window pixels: inside every
    // parent, and not beneath a shown widget stacked above it or above any
    // of its parents.
    QRegion shownArea() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_strip;
    int m_top = 0;
};

}  // namespace krovel
