#pragma once
// The fonts the pictures are drawn with, loaded from their files so that the
// pictures never depend on what the desktop happens to offer.

#include <QFont>
#include <QImage>
#include <QString>

namespace assetgen {

class Fonts {
public:
    // Loads every font file; stops the generator when one is missing.
    static void load();

    static QFont sansBold(double pixelSize);
    static QFont serifBold(double pixelSize);

    // One emoji glyph of Noto Color Emoji drawn alone, centred in a
    // transparent square of the given size (drawn once, then reused).
    static QImage emoji(const char* glyphUtf8, int size);
};

// The emoji glyphs the pictures are made from (UTF-8).
namespace glyph {
constexpr const char* Wizard = "\U0001F9D9\u200D\u2642\uFE0F";
constexpr const char* Castle = "\U0001F3F0";
constexpr const char* CrystalBall = "\U0001F52E";
constexpr const char* Hourglass = "\u23F3";
constexpr const char* Dragon = "\U0001F409";
}  // namespace glyph

}  // namespace assetgen
