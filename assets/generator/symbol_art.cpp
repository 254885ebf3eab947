/*
 * Builds the picture for one reel strip position: symbolPicture starts from the amber cell image,
 * paints the position's symbol over it and, when the position carries the dove flag, adds the dove
 * badge last so it lies on top. paintSymbol looks the symbol's painter up in the Painters table by
 * krovel::index, so the table's order must follow that index. The painters draw in the 100 x 100
 * cell's coordinates. They follow three routes: the card letters go through paintCard; the emoji
 * symbols take a glyph image, may recolour it pixel by pixel, and go through paintGlyph for a dark
 * rim; the wand and flower are drawn from paths and strokes.
 */
#include "symbol_art.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <array>
#include <cmath>

#include "cell_background.h"
#include "dove.h"
#include "fonts.h"
#include "paint_kit.h"
#include "snow_globe.h"
#include "wizard_portrait.h"

namespace assetgen {
namespace {

using krovel::Symbol;

// The card symbols: a big bold character with a dark outline, light at the top.
struct CardLook {
    const char* text;
    QColor light, dark;
};

void paintCard(QPainter& p, const CardLook& look) {
    // The letter is laid out about the cell centre (50, 50), and the dark colour passed last to
    // paintOutlined is shared by every card.
    const QPainterPath path = textPath(QString::fromLatin1(look.text), Fonts::serifBold(90), QPointF(50, 50), 74, 78);
    paintOutlined(p, path, look.light, look.dark, QColor(0x14, 0x10, 0x20), 6.0, 3.0);
}

// An emoji picture on the cell, with a dark rim so it stands off the amber.
void paintGlyph(QPainter& p, const QImage& glyphImage, const QRectF& box) {
    // Saved so the smooth-scaling hint set next does not outlast this call.
    p.save();
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // A copy of the glyph; painting into it detaches it, so glyphImage itself is still drawn
    // unchanged at the end.
    QImage rim = glyphImage;
    QPainter rp(&rim);
    // SourceIn keeps the glyph's alpha and replaces its colour, so the fill leaves a dark
    // silhouette whose opacity is 150 scaled by each pixel's alpha.
    rp.setCompositionMode(QPainter::CompositionMode_SourceIn);
    rp.fillRect(rim.rect(), QColor(0x30, 0x18, 0x00, 150));
    // The rim painter has to end before rim is drawn as an image.
    rp.end();
    // The four 1.2-pixel shifts give an outline all round, and the fifth, (2, 2.5), gives a drop
    // shadow to the lower right; all are drawn before the glyph so it covers them.
    for (const QPointF d : {QPointF(-1.2, 0), QPointF(1.2, 0), QPointF(0, -1.2), QPointF(0, 1.2), QPointF(2, 2.5)})
        p.drawImage(box.translated(d), rim);
    p.drawImage(box, glyphImage);
    p.restore();
}

// Recolours a glyph pixel by pixel, keeping its shading and transparency.
template <typename Recolour>
QImage recoloured(QImage img, Recolour recolour) {
    // ARGB32 is not premultiplied, so the callback receives straight colour values alongside
    // alpha.
    img = img.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < img.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x)
            if (qAlpha(row[x]) > 0) row[x] = recolour(row[x]);
    }
    return img;
}

// The four card symbols differ only in their letter and their two colours.
void paintJack(QPainter& p) { paintCard(p, {"J", QColor(0x8C, 0xD8, 0xFF), QColor(0x0A, 0x2E, 0xA8)}); }
void paintQueen(QPainter& p) { paintCard(p, {"Q", QColor(0xFF, 0xFF, 0xB0), QColor(0xF2, 0xC2, 0x00)}); }
void paintKing(QPainter& p) { paintCard(p, {"K", QColor(0xFF, 0x8A, 0x80), QColor(0xB0, 0x00, 0x10)}); }
void paintNine(QPainter& p) { paintCard(p, {"9", QColor(0xA8, 0xFF, 0x90), QColor(0x0A, 0x80, 0x1A)}); }

void paintWand(QPainter& p) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF foot(20, 92), neck(64, 34), orb(71, 25);
    // the staff: dark outline, then the wood with a light edge
    p.setPen(QPen(QColor(0x2A, 0x14, 0x04), 11, Qt::SolidLine, Qt::RoundCap));
    // The same line is stroked twice, 11 wide in dark and then 7 wide in wood, which leaves a dark
    // edge (11 - 7) / 2 = 2 pixels wide on each side.
    p.drawLine(foot, neck);
    QLinearGradient wood(QPointF(18, 60), QPointF(28, 66));
    wood.setColorAt(0.0, QColor(0xC8, 0x84, 0x40));
    wood.setColorAt(1.0, QColor(0x6A, 0x34, 0x10));
    p.setPen(QPen(QBrush(wood), 7, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(foot, neck);
    // gold bands
    p.setPen(QPen(QColor(0xFF, 0xD0, 0x40), 3, Qt::SolidLine, Qt::FlatCap));
    for (double t : {0.18, 0.62, 0.92}) {
        // Bands sit at fractions of the staff's length; for example t = 0.62 gives (20 + 44 *
        // 0.62, 92 - 58 * 0.62) = (47.28, 56.04), and each band is a 6.4 by 5.2 diagonal stroke
        // centred there.
        const QPointF at = foot + (neck - foot) * t;
        const QPointF across(3.2, 2.6);
        p.drawLine(at - across, at + across);
    }
    // claws that hold the orb
    p.setPen(QPen(QColor(0xE0, 0xA8, 0x20), 2.5, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // Qt angles are in sixteenths of a degree: the arc starts at 9 o'clock and sweeps 110 degrees
    // anticlockwise past 6 o'clock, covering the side of the orb that faces the staff.
    p.drawArc(QRectF(orb.x() - 15, orb.y() - 15, 30, 30), 180 * 16, 110 * 16);
    // the purple orb, glowing
    drawGlow(p, orb, 28, QColor(0xE0, 0x80, 0xFF, 190));
    drawShadedBall(p, orb, 13.5,
                   {QColor(0xF8, 0xD8, 0xFF), QColor(0xB0, 0x40, 0xF0), QColor(0x48, 0x00, 0x88), QColor(0x30, 0x00, 0x50), 1.8});
    drawSparkle(p, orb + QPointF(-4, -5), 4.5);
    drawSparkle(p, QPointF(88, 44), 4);
    drawSparkle(p, QPointF(50, 14), 3.5);
    p.restore();
}

void paintFlower(QPainter& p) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c(50, 46);
    // stem and leaves
    p.setPen(QPen(QColor(0x10, 0x40, 0x08), 6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(50, 60), QPointF(48, 97));
    p.setPen(QPen(QColor(0x3A, 0xA0, 0x20), 3.5, Qt::SolidLine, Qt::RoundCap));
    // A two-pass outline again: a 6-wide dark stroke under a 3.5-wide green one leaves a
    // 1.25-pixel dark edge.
    p.drawLine(QPointF(50, 60), QPointF(48, 97));
    for (int side : {-1, 1}) {
        QPainterPath leaf;
        leaf.moveTo(49, 84);
        // side mirrors the leaf about x = 49, so the same two curves make the left and the right
        // leaf.
        leaf.quadTo(49 + side * 16, 70, 49 + side * 28, 78);
        leaf.quadTo(49 + side * 14, 90, 49, 84);
        p.setPen(QPen(QColor(0x10, 0x40, 0x08), 1.8));
        p.setBrush(QColor(0x44, 0xB8, 0x28));
        p.drawPath(leaf);
    }
    // eight petals in four colours, opposite petals alike
    static const std::array<QColor, 4> petalColours = {QColor(0xE8, 0x1C, 0x2C), QColor(0x1E, 0x6E, 0xF0),
                                                       QColor(0xFF, 0xFF, 0xFF), QColor(0xC0, 0x30, 0xE0)};
    for (int i = 0; i < 8; ++i) {
        p.save();
        p.translate(c);
        // Petals are 45 degrees apart, offset by 22.5 so none points straight up; i % 4 gives
        // petals i and i + 4, which are 180 degrees apart, the same colour.
        p.rotate(i * 45.0 + 22.5);
        QPainterPath petal;
        petal.moveTo(0, 0);
        // Each petal is built pointing up from the centre and reaches its place through the
        // translate and rotate above.
        petal.cubicTo(-13, -12, -9, -34, 0, -38);
        petal.cubicTo(9, -34, 13, -12, 0, 0);
        const QColor base = petalColours[i % 4];
        // In rotated coordinates this runs from base to tip, so every petal darkens toward the
        // centre and brightens toward its tip.
        QLinearGradient g(0, 0, 0, -38);
        g.setColorAt(0.0, base.darker(150));
        g.setColorAt(0.6, base);
        g.setColorAt(1.0, base.lighter(125));
        p.setPen(QPen(QColor(0x22, 0x10, 0x20), 1.8));
        p.setBrush(g);
        p.drawPath(petal);
        // Restoring per petal undoes the translate and rotate, so the rotations do not pile up.
        p.restore();
    }
    // The heart is drawn last so it hides where the petals meet.
    QRadialGradient heart(c + QPointF(-2, -2), 10);
    heart.setColorAt(0.0, QColor(0xFF, 0xF0, 0x60));
    heart.setColorAt(1.0, QColor(0xE0, 0x80, 0x00));
    p.setPen(QPen(QColor(0x60, 0x30, 0x00), 1.5));
    p.setBrush(heart);
    p.drawEllipse(c, 9, 9);
    p.restore();
}

void paintCastle(QPainter& p) {
    // the stone castle whitened, its flags and roofs keeping some of their colour
    const QImage white = recoloured(Fonts::emoji(glyph::Castle, 88), [](QRgb c) {
        const int r = qRed(c), g = qGreen(c), b = qBlue(c);
        const bool colourful = std::max({r, g, b}) - std::min({r, g, b}) > 60;
        const double keep = colourful ? 0.75 : 0.35;
        // Blends each channel toward white; grey stone at 100 with keep 0.35 becomes int(35 +
        // 165.75) = 200, while a coloured pixel (200, 40, 40), spread 160, keeps 0.75 and becomes
        // (213, 93, 93).
        auto lift = [keep](int v) { return int(v * keep + 255 * (1 - keep)); };
        return qRgba(lift(r), lift(g), lift(b), qAlpha(c));
    });
    paintGlyph(p, white, QRectF(6, 4, 88, 88));
}

void paintCrystal(QPainter& p) { paintGlyph(p, Fonts::emoji(glyph::CrystalBall, 90), QRectF(5, 4, 90, 90)); }

void paintHourglass(QPainter& p) { paintGlyph(p, Fonts::emoji(glyph::Hourglass, 90), QRectF(5, 4, 90, 90)); }

void paintDragon(QPainter& p) {
    // black scales with grey sheen; the red of the mouth and the eyes kept
    const QImage black = recoloured(Fonts::emoji(glyph::Dragon, 92), [](QRgb c) {
        const int r = qRed(c), g = qGreen(c), b = qBlue(c);
        // Strongly red pixels (the mouth and eyes) pass through unchanged.
        if (r > 150 && r > g + 60 && r > b + 60) return c;
        const int lum = qGray(c);
        // Other pixels turn into dark grey: brightness 0..255 maps to 8..115, and blue is raised
        // by 8% for a cool sheen.
        const int v = int(8 + 0.42 * lum);
        return qRgba(v, v, int(v * 1.08), qAlpha(c));
    });
    p.save();
    // A pale glow behind the black dragon keeps its outline visible on the cell.
    drawGlow(p, QPointF(50, 50), 46, QColor(255, 250, 210, 140));
    p.restore();
    paintGlyph(p, black, QRectF(4, 4, 92, 92));
}

void paintWizard(QPainter& p) { paintWizardPortrait(p); }

void paintGlobe(QPainter& p) { paintSnowGlobe(p); }

using Painter = void (*)(QPainter&);

// Painters[index(symbol)]
constexpr std::array<Painter, krovel::SymbolCount> Painters = {
    paintJack,  paintQueen,  paintKing,      paintNine,      paintWand,   paintFlower,
    paintCastle, paintCrystal, paintHourglass, paintDragon, paintWizard, paintGlobe,
};

// The dove mark: a white dove on a sky-blue badge in the lower right corner.
void paintDoveMark(QPainter& p) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c(79, 79);
    QRadialGradient sky(c + QPointF(-4, -5), 20);
    sky.setColorAt(0.0, QColor(0x9C, 0xDC, 0xFF));
    sky.setColorAt(1.0, QColor(0x15, 0x65, 0xC0));
    p.setPen(QPen(Qt::white, 2.5));
    p.setBrush(sky);
    // The badge is centred at (79, 79); with the outer ring at radius 19.6 it reaches x and y =
    // 98.6, still inside the 100 x 100 cell.
    p.drawEllipse(c, 18, 18);
    p.setPen(QPen(QColor(0x0A, 0x2A, 0x60), 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, 19.6, 19.6);
    p.restore();
    // The dove is drawn after restore, in a 40 x 40 box centred near the badge centre.
    paintDove(p, QRectF(c.x() - 19, c.y() - 20, 40, 40), 0.9);
}

}  // namespace

// The painter is chosen by index(symbol), so that index must fall inside the table.
void paintSymbol(QPainter& p, krovel::Symbol symbol) { Painters[krovel::index(symbol)](p); }

QImage symbolPicture(krovel::StripPosition position) {
    // The painters draw over this image; the dove badge comes after the symbol so it covers it.
    QImage img = cellBackground();
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    paintSymbol(p, position.symbol);
    if (position.dove) paintDoveMark(p);
    return img;
}

}  // namespace assetgen
