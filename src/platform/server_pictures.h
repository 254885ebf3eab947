#pragma once
// Pictures kept on the X server and copied onto a shown window by the server
// itself: each copy is one small request, sent without waiting for an answer.
//
// Qt paints a window into its backing store and puts the changed area to the
// server through shared memory; before it paints again over an area whose
// last put the server may still be reading, it waits for the server to catch
// up. An animation that repaints the same area every few milliseconds pays
// that wait on every frame. Drawing from pictures the server already holds
// needs no such wait.
//
// Only the xcb platform has this. Everywhere else, and on an X visual whose
// pixels are not laid out as 32-bit RGB words, `forWindow` gives none and the
// caller paints through Qt as usual.

#include <QColor>
#include <QPixmap>
#include <QPoint>
#include <QRegion>
#include <cstdint>
#include <memory>
#include <qwindowdefs.h>
#include <unordered_map>

class QWidget;
struct xcb_connection_t;

namespace platform {

class ServerPictures {
public:
    // For the native window `window` (a shown top-level widget at a device
    // pixel ratio of 1); none where the server cannot take our pixels as they are.
    static std::unique_ptr<ServerPictures> forWindow(QWidget& window);
    ~ServerPictures();
    ServerPictures(const ServerPictures&) = delete;
    ServerPictures& operator=(const ServerPictures&) = delete;

    // The window these pictures are drawn onto, as it was when they were made.
    WId windowId() const { return m_window; }

    // Draws `picture` with its top-left corner at `origin` (window pixels),
    // within `area` only, and fills what of `area` the picture does not cover
    // with `background`. The picture goes to the server the first time it is
    // drawn, and stays there. False, with nothing drawn, when the server has
    // no room for the picture: the caller paints it through Qt instead.
    bool draw(const QPixmap& picture, QPoint origin, const QRegion& area, QColor background);

    // Sends what was drawn.
    void flush();

private:
    ServerPictures() = default;
    std::uint32_t upload(const QPixmap& picture);
    std::uint32_t pixelOf(QColor colour) const;

    xcb_connection_t* m_connection = nullptr;
    std::uint32_t m_window = 0;
    std::uint32_t m_gc = 0;
    std::uint8_t m_depth = 0;
    std::uint32_t m_foreground = 0;
    bool m_foregroundSet = false;
    // Server pixmap by picture cache key; 0 for a picture the server had no room for.
    std::unordered_map<qint64, std::uint32_t> m_pixmaps;
};

}  // namespace platform
