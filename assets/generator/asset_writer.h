#pragma once
// Writes the assets into the output folder, creating sub-folders as needed.

#include <QByteArray>
#include <QImage>
#include <QString>

namespace assetgen {

class AssetWriter {
public:
    explicit AssetWriter(QString root);

    enum class Alpha { Opaque, Keep };

    // Saves a picture; the format follows from the name's ending: PNG, JPEG,
    // or ".argb" for a screen picture (assets/screen_pictures.h). Opaque
    // pictures are stored as 24-bit colour, like the bitmaps of a machine.
    void picture(const QImage& image, const QString& name, Alpha alpha = Alpha::Opaque) const;
    void bytes(const QByteArray& data, const QString& name) const;

private:
    QString pathFor(const QString& name) const;
    QString root_;
};

}  // namespace assetgen
