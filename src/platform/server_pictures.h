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
// The pictures go to the server on a connection and a thread of their own,
// so that neither the user-interface thread nor Qt's connection waits while
// megabytes travel; each can be drawn once it has arrived.
//
// Only the xcb platform has this. Everywhere else, and on an X visual whose
// pixels are not laid out as 32-bit RGB words, `forWindow` gives none and the
// caller paints through Qt as usual.

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QPoint>
#include <QRegion>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <qwindowdefs.h>
#include <string>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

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

    // Starts sending `pictures` to the server, once; returns at once.
    void send(const std::vector<QPixmap>& pictures);
    // Whether `picture` has arrived on the server and can be drawn.
    bool holds(const QPixmap& picture) const;

    // Draws `picture` with its top-left corner at `origin` (window pixels),
    // within `area` only, and fills what of `area` the picture does not cover
    // with `background`. False, with nothing drawn, when the picture has not
    // arrived (not yet, or the server had no room for it): the caller paints
    // it through Qt instead.
    bool draw(const QPixmap& picture, QPoint origin, const QRegion& area, QColor background);

    // Sends what was drawn.
    void flush();

private:
    ServerPictures() = default;
    void sendAll(const std::vector<std::pair<qint64, QImage>>& images);
    std::uint32_t arrived(qint64 key) const;
    std::uint32_t pixelOf(QColor colour) const;

    // Qt's connection, on which the window is drawn.
    xcb_connection_t* m_connection = nullptr;
    std::uint32_t m_window = 0;
    std::uint32_t m_root = 0;
    std::uint32_t m_gc = 0;
    std::uint8_t m_depth = 0;
    std::uint32_t m_foreground = 0;
    bool m_foregroundSet = false;
    bool m_drawn = false;

    // The sending side: its own connection, which owns the server's pixmaps.
    std::string m_display;
    std::thread m_sender;
    std::atomic<bool> m_stop{false};
    xcb_connection_t* m_senderConnection = nullptr;  // the sender's until it is joined
    mutable std::mutex m_mutex;
    std::unordered_map<qint64, std::uint32_t> m_pixmaps;  // arrived pictures by cache key (guarded)
};

}  // namespace platform
