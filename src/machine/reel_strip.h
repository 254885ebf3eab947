#pragma once
// A reel's strip picture as seen through its reel window: the window shows
// the slice of the tall strip that lies at the strip's Top. The widget fills
// the reel window and draws only that slice, opaquely, so neither the window
// behind it nor anything beneath is painted while the reels spin, and moving
// the strip costs one paint of the window and nothing more.

#include <QPixmap>
#include <QWidget>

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

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_strip;
    int m_top = 0;
};

}  // namespace krovel
