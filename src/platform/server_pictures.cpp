/*
 * Uploads pictures to the X server once and then copies them onto a window with server-side
 * requests. forWindow accepts a window only when its visual stores RGB32 words as they are, and
 * creates a graphics context on Qt's own connection. send converts the pixmaps to images on the
 * calling thread and starts one thread running sendAll. sendAll opens a second connection to the
 * same display, creates a pixmap per image, uploads it in bands and records its id under the
 * picture's cache key in m_pixmaps, which m_mutex guards. draw, on the user-interface thread,
 * looks pictures up there; X resource ids are server-wide, so Qt's connection can copy from
 * pixmaps the sender created. The destructor stops and joins the thread before releasing either
 * connection.
 */
#include "platform/server_pictures.h"

#include <QGuiApplication>
#include <QImage>
#include <QWidget>
#include <QtGlobal>
#include <algorithm>
#include <cstdlib>
#include <vector>
#include <xcb/xcb.h>

// After Qt's headers: Xlib's macros would clash with them.
#include <X11/Xlib.h>

namespace platform {

namespace {

// Null without a QGuiApplication, or when Qt's platform is not X11.
QNativeInterface::QX11Application* x11() {
    return qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
}

xcb_connection_t* qtConnection() {
    auto* x = x11();
    return x ? x->connection() : nullptr;
}

// The visual `id` of the server's screens, or null.
const xcb_visualtype_t* findVisual(const xcb_setup_t* setup, xcb_visualid_t id) {
    for (auto screens = xcb_setup_roots_iterator(setup); screens.rem; xcb_screen_next(&screens))
        for (auto depths = xcb_screen_allowed_depths_iterator(screens.data); depths.rem; xcb_depth_next(&depths))
            for (auto visuals = xcb_depth_visuals_iterator(depths.data); visuals.rem; xcb_visualtype_next(&visuals))
                if (visuals.data->visual_id == id) return visuals.data;
    return nullptr;
}

// Whether the server stores pixels of `depth` as 32-bit words in this
// machine's byte order, so that QImage::Format_RGB32 rows go as they are.
bool takesRgb32Words(const xcb_setup_t* setup, std::uint8_t depth) {
    // The server's image byte order must match this machine's, or RGB32 words would reach it
    // byte-swapped; a little-endian host with an MSB-first server is refused.
    const bool serverLittleEndian = setup->image_byte_order == XCB_IMAGE_ORDER_LSB_FIRST;
    if (serverLittleEndian != (Q_BYTE_ORDER == Q_LITTLE_ENDIAN)) return false;
    // The first pixmap format listed for the depth decides: it needs 32 bits per pixel and rows
    // padded to 32 bits, so a depth of 24 stored as 3 bytes per pixel is refused.
    for (auto formats = xcb_setup_pixmap_formats_iterator(setup); formats.rem; xcb_format_next(&formats))
        if (formats.data->depth == depth) return formats.data->bits_per_pixel == 32 && formats.data->scanline_pad == 32;
    return false;
}

}  // namespace

std::unique_ptr<ServerPictures> ServerPictures::forWindow(QWidget& window) {
    xcb_connection_t* connection = qtConnection();
    Display* display = connection ? x11()->display() : nullptr;
    // The Created attribute is tested before winId(), which would otherwise create a native
    // window.
    if (!display || window.devicePixelRatioF() != 1.0 || !window.testAttribute(Qt::WA_WState_Created)) return nullptr;
    const auto id = static_cast<xcb_window_t>(window.winId());

    // Two round trips, once: the window's visual, depth and root.
    auto* attributes = xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, id), nullptr);
    auto* geometry = xcb_get_geometry_reply(connection, xcb_get_geometry(connection, id), nullptr);
    const xcb_visualid_t visualId = attributes ? attributes->visual : 0;
    const std::uint8_t depth = geometry ? geometry->depth : 0;
    const xcb_window_t root = geometry ? geometry->root : 0;
    std::free(attributes);
    std::free(geometry);

    const xcb_setup_t* setup = xcb_get_setup(connection);
    const xcb_visualtype_t* visual = findVisual(setup, visualId);
    // These masks put each pixel at 0xRRGGBB within a 32-bit word, the layout of
    // QImage::Format_RGB32.
    const bool rgbTrueColour = visual && visual->_class == XCB_VISUAL_CLASS_TRUE_COLOR &&
                               visual->red_mask == 0xff0000 && visual->green_mask == 0x00ff00 &&
                               visual->blue_mask == 0x0000ff;
    if (!rgbTrueColour || (depth != 24 && depth != 32) || !takesRgb32Words(setup, depth)) return nullptr;

    std::unique_ptr<ServerPictures> pictures(new ServerPictures);
    pictures->m_connection = connection;
    pictures->m_window = id;
    pictures->m_root = root;
    pictures->m_depth = depth;
    // The display name is kept so the sender thread can open its own connection to the same
    // server.
    pictures->m_display = XDisplayString(display);
    pictures->m_gc = xcb_generate_id(connection);
    // No GraphicsExpose or NoExpose event for every copy.
    const std::uint32_t noExposures = 0;
    // The context is created on the window, so it matches the window's depth; draw uses it for
    // both copying and filling.
    xcb_create_gc(connection, pictures->m_gc, id, XCB_GC_GRAPHICS_EXPOSURES, &noExposures);
    return pictures;
}

ServerPictures::~ServerPictures() {
    // m_stop makes sendAll return at its next check, between bands or pictures, so the join waits
    // at most for the band in progress.
    m_stop = true;
    if (m_sender.joinable()) m_sender.join();
    // Requests are sent on Qt's connection only while it is still the one the pixmaps' window
    // uses.
    const bool qtConnectionAlive = qGuiApp && qtConnection() == m_connection;
    if (qtConnectionAlive) {
        xcb_free_gc(m_connection, m_gc);
        // The copies sent on Qt's connection are done before the sender's
        // connection, and the pixmaps with it, go.
        if (m_drawn) std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
        xcb_flush(m_connection);
    }
    // Closing the sender's connection lets the server free the pixmaps and context created on it.
    if (m_senderConnection) xcb_disconnect(m_senderConnection);
}

void ServerPictures::send(const std::vector<QPixmap>& pictures) {
    // Only the first call sends: m_sender stays joinable until the destructor joins it, even after
    // sendAll has returned.
    if (m_sender.joinable()) return;
    std::vector<std::pair<qint64, QImage>> images;
    for (const QPixmap& picture : pictures)
        if (!picture.isNull()) images.emplace_back(picture.cacheKey(), picture.toImage().convertToFormat(QImage::Format_RGB32));
    // The thread captures this, which holds only because the destructor joins it before any member
    // goes.
    m_sender = std::thread([this, images = std::move(images)] { sendAll(images); });
}

void ServerPictures::sendAll(const std::vector<std::pair<qint64, QImage>>& images) {
    // xcb_connect returns a connection object even on failure, which must still be disconnected;
    // m_senderConnection then stays null, nothing ever arrives and draw returns false for every
    // picture.
    xcb_connection_t* c = xcb_connect(m_display.c_str(), nullptr);
    if (xcb_connection_has_error(c)) {
        xcb_disconnect(c);
        return;
    }
    m_senderConnection = c;
    // The maximum request length is counted in 4-byte units: 65535 units give 262140 bytes, and no
    // band is sized below 16384.
    const std::size_t maxRequest = std::max<std::size_t>(std::size_t{xcb_get_maximum_request_length(c)} * 4, 16384);
    xcb_gcontext_t gc = 0;
    std::vector<std::uint8_t> band;
    for (const auto& [key, image] : images) {
        if (m_stop) return;
        const auto width = static_cast<std::uint16_t>(image.width());
        const xcb_pixmap_t pixmap = xcb_generate_id(c);
        // A server short of memory refuses a pixmap: that picture is painted by Qt.
        xcb_generic_error_t* refused = xcb_request_check(
            c, xcb_create_pixmap_checked(c, m_depth, pixmap, m_root, width, static_cast<std::uint16_t>(image.height())));
        if (refused) {
            std::free(refused);
            continue;
        }
        // The context is made on the first accepted pixmap, which has the window's depth; it is
        // freed with the connection.
        if (gc == 0) {
            gc = xcb_generate_id(c);
            xcb_create_gc(c, gc, pixmap, 0, nullptr);
        }
        // In bands of rows that each fit one request. RGB32 has the alpha
        // byte at 0xff, which is also what a 32-bit visual needs for opaque pixels.
        const std::size_t rowBytes = std::size_t{width} * 4;
        // 64 bytes are held back for the request header, e.g. width 1024 gives rowBytes 4096 and
        // (262140 - 64) / 4096 = 63 rows per band; a row wider than the limit still goes one per
        // band.
        const int bandRows = static_cast<int>(std::max<std::size_t>(1, (maxRequest - 64) / rowBytes));
        for (int y = 0; y < image.height() && !m_stop; y += bandRows) {
            const int rows = std::min(bandRows, image.height() - y);
            band.resize(rowBytes * static_cast<std::size_t>(rows));
            for (int row = 0; row < rows; ++row)
                std::copy_n(image.constScanLine(y + row), rowBytes, band.data() + rowBytes * static_cast<std::size_t>(row));
            xcb_put_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, pixmap, gc, width, static_cast<std::uint16_t>(rows), 0,
                          static_cast<std::int16_t>(y), 0, m_depth, static_cast<std::uint32_t>(band.size()), band.data());
        }
        // Once the server answers a request sent after the picture, it holds it.
        std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
        // A picture finished after the stop is not recorded; its pixmap goes when the connection
        // closes.
        if (m_stop) return;
        const std::lock_guard lock(m_mutex);
        // Publishing under the mutex is what lets arrived, on the other thread, see the pixmap.
        m_pixmaps.emplace(key, pixmap);
    }
}

// 0 stands for "not arrived yet, or refused".
std::uint32_t ServerPictures::arrived(qint64 key) const {
    const std::lock_guard lock(m_mutex);
    const auto found = m_pixmaps.find(key);
    return found == m_pixmaps.end() ? 0 : found->second;
}

bool ServerPictures::holds(const QPixmap& picture) const { return arrived(picture.cacheKey()) != 0; }

std::uint32_t ServerPictures::pixelOf(QColor colour) const {
    // At depth 32 the alpha byte is forced to 0xff so the fill is opaque: #336699 gives 0xff336699
    // at depth 32 and 0x336699 at depth 24.
    const std::uint32_t rgb = colour.rgb() & 0xffffffu;
    return m_depth == 32 ? 0xff000000u | rgb : rgb;
}

bool ServerPictures::draw(const QPixmap& picture, QPoint origin, const QRegion& area, QColor background) {
    const QRect placed(origin, picture.size());
    const QRegion covered = area & placed;
    if (!covered.isEmpty()) {
        const xcb_pixmap_t pixmap = arrived(picture.cacheKey());
        // Arrival is only checked when area meets the picture; when it misses the picture
        // entirely, the background is filled and true is returned, whether the picture has arrived
        // or not.
        if (pixmap == 0) return false;
        m_drawn = true;
        // Each source point is the target minus origin: with origin (100,50), a rectangle at
        // (120,60) copies from (20,10) of the pixmap.
        for (const QRect& r : covered)
            xcb_copy_area(m_connection, pixmap, m_window, m_gc, static_cast<std::int16_t>(r.x() - origin.x()),
                          static_cast<std::int16_t>(r.y() - origin.y()), static_cast<std::int16_t>(r.x()),
                          static_cast<std::int16_t>(r.y()), static_cast<std::uint16_t>(r.width()),
                          static_cast<std::uint16_t>(r.height()));
    }

    const QRegion uncovered = area - placed;
    if (uncovered.isEmpty()) return true;
    const std::uint32_t pixel = pixelOf(background);
    // The context's foreground changes only when the colour differs from the last one set, saving
    // a request on most draws.
    if (!m_foregroundSet || pixel != m_foreground) {
        xcb_change_gc(m_connection, m_gc, XCB_GC_FOREGROUND, &pixel);
        m_foreground = pixel;
        m_foregroundSet = true;
    }
    std::vector<xcb_rectangle_t> rects;
    for (const QRect& r : uncovered)
        rects.push_back({static_cast<std::int16_t>(r.x()), static_cast<std::int16_t>(r.y()),
                         static_cast<std::uint16_t>(r.width()), static_cast<std::uint16_t>(r.height())});
    xcb_poly_fill_rectangle(m_connection, m_window, m_gc, static_cast<std::uint32_t>(rects.size()), rects.data());
    return true;
}

// xcb buffers requests, and draw never flushes, so nothing drawn reaches the server until this
// call.
void ServerPictures::flush() { xcb_flush(m_connection); }

}  // namespace platform
