/*
 * Loads three font files into Qt's application font database and builds fonts from the family
 * names they register. Fonts::load must run before sansBold, serifBold or emoji, since those read
 * the family strings it fills. A missing file stops the generator and names the package to
 * install. emoji draws one glyph into a transparent square, checks that it left some ink, and
 * caches the image by glyph and size.
 */
#include "fonts.h"

#include <QFontDatabase>
#include <QHash>
#include <QPainter>

#include "fail.h"

namespace assetgen {
namespace {

struct FontFile {
    const char* path;
    const char* package;
};

constexpr FontFile SansBoldFile{"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", "fonts-dejavu-core"};
constexpr FontFile SerifBoldFile{"/usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf", "fonts-dejavu-core"};
constexpr FontFile EmojiFile{"/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf", "fonts-noto-color-emoji"};

QString sansFamily, serifFamily, emojiFamily;

QString loadFamily(const FontFile& file) {
    const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(file.path));
    const QStringList families = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
    if (families.isEmpty())
        fail(QStringLiteral("cannot load the font %1 (install the Debian package %2)")
                 .arg(QString::fromLatin1(file.path), QString::fromLatin1(file.package)));
    return families.first();
}

QFont boldFont(const QString& family, double pixelSize) {
    QFont f(family);
    // Rounds to the nearest whole pixel: 40.5 becomes 41.
    f.setPixelSize(int(pixelSize + 0.5));
    f.setBold(true);
    // Without merging, characters missing from the family are not taken from other fonts.
    f.setStyleStrategy(QFont::NoFontMerging);
    return f;
}

}  // namespace

void Fonts::load() {
    sansFamily = loadFamily(SansBoldFile);
    serifFamily = loadFamily(SerifBoldFile);
    emojiFamily = loadFamily(EmojiFile);
}

QFont Fonts::sansBold(double pixelSize) { return boldFont(sansFamily, pixelSize); }

QFont Fonts::serifBold(double pixelSize) { return boldFont(serifFamily, pixelSize); }

QImage Fonts::emoji(const char* glyphUtf8, int size) {
    // The cache lives for the whole run, so a glyph asked for twice at one size is rendered once.
    static QHash<QPair<QString, int>, QImage> drawn;
    const QString glyph = QString::fromUtf8(glyphUtf8);
    const auto key = qMakePair(glyph, size);
    if (const auto it = drawn.constFind(key); it != drawn.constEnd()) return *it;
    QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    QFont f(emojiFamily);
    f.setPixelSize(size);
    p.setFont(f);
    p.drawText(QRect(0, 0, size, size), Qt::AlignCenter, glyph);
    p.end();
    // The scan stops at the first pixel with any alpha; a square with no such pixel stops the
    // generator.
    bool anyInk = false;
    for (int y = 0; y < size && !anyInk; ++y)
        for (int x = 0; x < size && !anyInk; ++x) anyInk = qAlpha(img.pixel(x, y)) > 0;
    if (!anyInk) fail(QStringLiteral("the emoji font drew nothing for %1").arg(glyph));
    drawn.insert(key, img);
    return img;
}

}  // namespace assetgen
