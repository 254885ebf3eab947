/*
 * Writes pictures and raw bytes as files under the root folder given at construction. picture
 * picks the stored form from the name's ending: ".argb" goes through encodeScreenPicture and then
 * bytes, while every other name is saved by QImage::save. Both routes get their path from pathFor,
 * which creates the parent folder first. Any failure stops the generator through fail.
 */
#include "asset_writer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "assets/screen_pictures.h"
#include "fail.h"

namespace assetgen {

AssetWriter::AssetWriter(QString root) : root_(std::move(root)) {}

QString AssetWriter::pathFor(const QString& name) const {
    const QString path = root_ + QLatin1Char('/') + name;
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) fail(QStringLiteral("cannot create the folder for ") + path);
    return path;
}

void AssetWriter::picture(const QImage& image, const QString& name, Alpha alpha) const {
    if (name.endsWith(QLatin1String(".argb"))) {
        // Opaque drops the alpha channel; Keep keeps it, premultiplied, before encoding.
        const auto format = alpha == Alpha::Opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied;
        return bytes(krovel::encodeScreenPicture(image.convertToFormat(format)), name);
    }
    const bool jpeg = name.endsWith(QLatin1String(".jpg"));
    const QImage out =
        image.convertToFormat(jpeg || alpha == Alpha::Opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32);
    // 92 is the JPEG quality; -1 leaves PNG at Qt's default compression.
    if (!out.save(pathFor(name), jpeg ? "JPG" : "PNG", jpeg ? 92 : -1)) fail(QStringLiteral("cannot write ") + name);
}

void AssetWriter::bytes(const QByteArray& data, const QString& name) const {
    QFile file(pathFor(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.flush())
        fail(QStringLiteral("cannot write ") + name);
}

}  // namespace assetgen
