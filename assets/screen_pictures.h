#pragma once
// Screen pictures: the built-in pictures that the main window shows from its
// first paint (reel strips, background, lamp frames, line tabs, button faces,
// gamble wheel and balls) are stored as the very pixels a QImage holds, so
// that showing them needs no decoding. A file ending in ".argb" holds
//   "KRPX", width, height, QImage::Format   (four 32-bit words, this machine's order)
// followed by the rows, 4 bytes a pixel: QImage::Format_RGB32 for opaque
// pictures, QImage::Format_ARGB32_Premultiplied for those with transparency.
// The generator writes them at build time for the machine that builds.

#include <QByteArray>
#include <QImage>
#include <QPixmap>
#include <QResource>
#include <QString>
#include <cstdint>
#include <cstring>

namespace krovel {

struct ScreenPictureHeader {
    char magic[4];
    std::uint32_t width;
    std::uint32_t height;
    std::uint32_t format;
};
static_assert(sizeof(ScreenPictureHeader) == 16);
constexpr char ScreenPictureMagic[4] = {'K', 'R', 'P', 'X'};

// The file's bytes for an image of format RGB32 or ARGB32_Premultiplied.
inline QByteArray encodeScreenPicture(const QImage& image) {
    const ScreenPictureHeader header{{'K', 'R', 'P', 'X'}, std::uint32_t(image.width()), std::uint32_t(image.height()),
                                     std::uint32_t(image.format())};
    QByteArray bytes(reinterpret_cast<const char*>(&header), sizeof header);
    for (int y = 0; y < image.height(); ++y)
        bytes.append(reinterpret_cast<const char*>(image.constScanLine(y)), image.width() * 4);
    return bytes;
}

// The picture held by the resource at `path`, or a null image when there is
// none or it is not a screen picture. The image reads the program's own copy
// of the pixels where their address allows; otherwise it holds a copy.
inline QImage screenPicture(const QString& path) {
    const QResource resource(path);
    if (!resource.isValid() || resource.compressionAlgorithm() != QResource::NoCompression) return {};
    const uchar* data = resource.data();
    const qint64 size = resource.size();
    ScreenPictureHeader header{};
    if (size < qint64(sizeof header)) return {};
    std::memcpy(&header, data, sizeof header);
    const auto format = static_cast<QImage::Format>(header.format);
    if (std::memcmp(header.magic, ScreenPictureMagic, 4) != 0 ||
        (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32_Premultiplied) ||
        size != qint64(sizeof header) + qint64(header.width) * header.height * 4)
        return {};
    const uchar* pixels = data + sizeof header;
    const QImage view(pixels, int(header.width), int(header.height), int(header.width) * 4, format);
    return reinterpret_cast<quintptr>(pixels) % alignof(std::uint32_t) == 0 ? view : view.copy();
}

// The same as a pixmap, ready to be shown.
inline QPixmap screenPixmap(const QString& path) { return QPixmap::fromImage(screenPicture(path)); }

}  // namespace krovel
