#include "platform/server_pictures.h"

#include <QGuiApplication>
#include <QImage>
#include <QWidget>
#include <QtGlobal>
#include <algorithm>
#include <cstdlib>
#include <vector>
#include <xcb/xcb.h>

namespace platform {

namespace {

xcb_connection_t* qtConnection() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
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
    const bool serverLittleEndian = setup->image_byte_order == XCB_IMAGE_ORDER_LSB_FIRST;
    if (serverLittleEndian != (Q_BYTE_ORDER == Q_LITTLE_ENDIAN)) return false;
    for (auto formats = xcb_setup_pixmap_formats_iterator(setup); formats.rem; xcb_format_next(&formats))
        if (formats.data->depth == depth) return formats.data->bits_per_pixel == 32 && formats.data->scanline_pad == 32;
    return false;
}

}  // namespace

std::unique_ptr<ServerPictures> ServerPictures::forWindow(QWidget& window) {
    xcb_connection_t* connection = qtConnection();
    if (!connection || window.devicePixelRatioF() != 1.0 || !window.testAttribute(Qt::WA_WState_Created))
        return nullptr;
    const auto id = static_cast<xcb_window_t>(window.winId());

    // Two round trips, once: the window's visual and depth.
    auto* attributes = xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, id), nullptr);
    auto* geometry = xcb_get_geometry_reply(connection, xcb_get_geometry(connection, id), nullptr);
    const xcb_visualid_t visualId = attributes ? attributes->visual : 0;
    const std::uint8_t depth = geometry ? geometry->depth : 0;
    std::free(attributes);
    std::free(geometry);

    const xcb_setup_t* setup = xcb_get_setup(connection);
    const xcb_visualtype_t* visual = findVisual(setup, visualId);
    const bool rgbTrueColour = visual && visual->_class == XCB_VISUAL_CLASS_TRUE_COLOR &&
                               visual->red_mask == 0xff0000 && visual->green_mask == 0x00ff00 &&
                               visual->blue_mask == 0x0000ff;
    if (!rgbTrueColour || (depth != 24 && depth != 32) || !takesRgb32Words(setup, depth)) return nullptr;

    std::unique_ptr<ServerPictures> pictures(new ServerPictures);
    pictures->m_connection = connection;
    pictures->m_window = id;
    pictures->m_depth = depth;
    pictures->m_gc = xcb_generate_id(connection);
    // No GraphicsExpose or NoExpose event for every copy.
    const std::uint32_t noExposures = 0;
    xcb_create_gc(connection, pictures->m_gc, id, XCB_GC_GRAPHICS_EXPOSURES, &noExposures);
    return pictures;
}

ServerPictures::~ServerPictures() {
    if (!qGuiApp || qtConnection() != m_connection) return;  // the connection has gone, and all with it
    for (const auto& [key, pixmap] : m_pixmaps)
        if (pixmap != 0) xcb_free_pixmap(m_connection, pixmap);
    xcb_free_gc(m_connection, m_gc);
    xcb_flush(m_connection);
}

std::uint32_t ServerPictures::upload(const QPixmap& picture) {
    const auto found = m_pixmaps.find(picture.cacheKey());
    if (found != m_pixmaps.end()) return found->second;

    const QImage image = picture.toImage().convertToFormat(QImage::Format_RGB32);
    const auto width = static_cast<std::uint16_t>(image.width());
    xcb_pixmap_t pixmap = xcb_generate_id(m_connection);
    // Checked, once a picture: a server short of memory refuses a pixmap.
    xcb_generic_error_t* refused = xcb_request_check(
        m_connection, xcb_create_pixmap_checked(m_connection, m_depth, pixmap, m_window, width,
                                                static_cast<std::uint16_t>(image.height())));
    if (refused) {
        std::free(refused);
        m_pixmaps.emplace(picture.cacheKey(), 0);
        return 0;
    }

    // In bands of rows that each fit one request. RGB32 has the alpha byte
    // at 0xff, which is also what a 32-bit visual needs for opaque pixels.
    const std::size_t rowBytes = std::size_t{width} * 4;
    const std::size_t maxRequest = std::max<std::size_t>(std::size_t{xcb_get_maximum_request_length(m_connection)} * 4, 16384);
    const int bandRows = static_cast<int>(std::max<std::size_t>(1, (maxRequest - 64) / rowBytes));
    std::vector<std::uint8_t> band;
    for (int y = 0; y < image.height(); y += bandRows) {
        const int rows = std::min(bandRows, image.height() - y);
        band.resize(rowBytes * static_cast<std::size_t>(rows));
        for (int row = 0; row < rows; ++row)
            std::copy_n(image.constScanLine(y + row), rowBytes, band.data() + rowBytes * static_cast<std::size_t>(row));
        xcb_put_image(m_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, pixmap, m_gc, width, static_cast<std::uint16_t>(rows),
                      0, static_cast<std::int16_t>(y), 0, m_depth, static_cast<std::uint32_t>(band.size()), band.data());
    }
    m_pixmaps.emplace(picture.cacheKey(), pixmap);
    return pixmap;
}

std::uint32_t ServerPictures::pixelOf(QColor colour) const {
    const std::uint32_t rgb = colour.rgb() & 0xffffffu;
    return m_depth == 32 ? 0xff000000u | rgb : rgb;
}

bool ServerPictures::draw(const QPixmap& picture, QPoint origin, const QRegion& area, QColor background) {
    const QRect placed(origin, picture.size());
    const QRegion covered = area & placed;
    if (!covered.isEmpty()) {
        const xcb_pixmap_t pixmap = upload(picture);
        if (pixmap == 0) return false;
        for (const QRect& r : covered)
            xcb_copy_area(m_connection, pixmap, m_window, m_gc, static_cast<std::int16_t>(r.x() - origin.x()),
                          static_cast<std::int16_t>(r.y() - origin.y()), static_cast<std::int16_t>(r.x()),
                          static_cast<std::int16_t>(r.y()), static_cast<std::uint16_t>(r.width()),
                          static_cast<std::uint16_t>(r.height()));
    }

    const QRegion uncovered = area - placed;
    if (uncovered.isEmpty()) return true;
    const std::uint32_t pixel = pixelOf(background);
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

void ServerPictures::flush() { xcb_flush(m_connection); }

}  // namespace platform
