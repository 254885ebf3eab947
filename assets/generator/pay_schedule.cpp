/*
 * Paints the single pay-schedule picture and writes it as pictures/paytable.jpg. writePaySchedule
 * draws in layers on one painter: a starry blue sky, the title, the wild and feature notes, ten
 * pay boxes four to a row, and a scatter box that fills the rest of the third row. The pay figures
 * come from krovel::pays and krovel::ScatterMultiplier, so the picture follows the engine's
 * tables. Text is drawn as painter paths: a dark stroke first, then a coloured fill over it.
 */
#include "pay_schedule.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <array>

#include "asset_writer.h"
#include "cell_background.h"
#include "dove.h"
#include "fonts.h"
#include "machine/engine/core/pay_table.h"
#include "paint_kit.h"
#include "symbol_art.h"

namespace assetgen {
namespace {

using krovel::PayColumn;
using krovel::Symbol;

constexpr int Width = 563, Height = 425;
// The "Close Paytable" button lies over the picture here; nothing is drawn under it.
constexpr QRect CloseButton(136, 32, 97, 22);

// The ten pay boxes in reading order, four to a row, the scatter box last.
constexpr std::array<Symbol, krovel::PayingSymbolCount> BoxOrder = {
    Symbol::Dragon, Symbol::Hourglass, Symbol::Crystal, Symbol::Wand, Symbol::Flower,
    Symbol::Castle, Symbol::King,      Symbol::Queen,   Symbol::Jack, Symbol::Nine,
};
constexpr int BoxColumns = 4, BoxWidth = 134, BoxHeight = 92, BoxGap = 6;
// The four columns are centred across the width: (563 - 536 - 18) / 2 is 4 in integer division.
constexpr int BoxesLeft = (Width - BoxColumns * BoxWidth - (BoxColumns - 1) * BoxGap) / 2, BoxesTop = 128;

const QColor Gold(0xFF, 0xD8, 0x48);
const QColor Ink(0xFF, 0xFF, 0xFF);

QRectF boxRect(int i) {
    // Box 6, for example, is column 2 of row 1, so its corner is at x = 4 + 2 × 140 = 284 and y =
    // 128 + 98 = 226.
    const int col = i % BoxColumns, row = i / BoxColumns;
    return QRectF(BoxesLeft + col * (BoxWidth + BoxGap), BoxesTop + row * (BoxHeight + BoxGap), BoxWidth, BoxHeight);
}

// Left-aligned text whose capitals are capHeight px high, starting at (x, baseline).
void writeText(QPainter& p, const QString& text, double x, double baseline, double capHeight, QColor colour,
               bool serif = false) {
    QFont font = serif ? Fonts::serifBold(capHeight * 1.38) : Fonts::sansBold(capHeight * 1.38);
    QPainterPath path;
    // addText puts the baseline at the given y, so x and baseline fix where the letters stand.
    path.addText(x, baseline, font, text);
    // Stroking 2 px dark before the fill leaves a 1 px dark rim around each letter.
    p.setPen(QPen(QColor(0, 0, 0, 170), 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPath(path);
}

QImage symbolThumb(Symbol s, int size) {
    // The picture is scaled into a size × size square, ignoring its aspect ratio.
    return symbolPicture({s, false}).scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

void paintSky(QPainter& p) {
    QRadialGradient blue(QPointF(Width / 2.0, Height * 0.35), Width * 0.75);
    blue.setColorAt(0.0, QColor(0x24, 0x5C, 0xD8));
    blue.setColorAt(1.0, QColor(0x06, 0x12, 0x58));
    p.fillRect(0, 0, Width, Height, blue);
    // The seed is fixed. Each of the 90 sparkles then draws its x, y, size and alpha from the
    // dice, in that order.
    Dice dice(563425);
    for (int i = 0; i < 90; ++i)
        drawSparkle(p, QPointF(dice.range(0, Width), dice.range(0, Height)), dice.range(1.5, 4.5),
                    QColor(255, 255, 255, int(dice.range(120, 255))));
}

void paintTitle(QPainter& p) {
    const QPainterPath title = textPath(QStringLiteral("KROVEL  PAY SCHEDULE"), Fonts::serifBold(40), QPointF(Width / 2.0, 16),
                                        Width - 40, 22);
    paintOutlined(p, title, QColor(0xFF, 0xF6, 0xC0), QColor(0xF0, 0xA0, 0x00), QColor(0x20, 0x08, 0x00), 3.5, 2);
}

void paintWildNotes(QPainter& p) {
    p.drawImage(QRect(8, 34, 84, 84), symbolPicture({Symbol::SnowGlobe, false}));
    // CloseButton.right() is 136 + 97 - 1 = 232, so the note starts at x = 246, clear of the
    // button.
    writeText(p, QStringLiteral("WILD CARD OCCURS ON THE"), CloseButton.right() + 14, 43, 9, Gold);
    writeText(p, QStringLiteral("FIRST REEL ONLY"), CloseButton.right() + 14, 56, 9, Gold);
    // the dove badge beside the feature note
    const QRectF badge(CloseButton.left() - 36, 62, 34, 34);
    p.setPen(QPen(Qt::white, 2));
    p.setBrush(QColor(0x15, 0x65, 0xC0));
    p.drawEllipse(badge);
    paintDove(p, badge.adjusted(1, 0, 1, 0), 0.9);
    const double x = CloseButton.left() + 4;
    writeText(p, QStringLiteral("THE WILD CARD ON THE FIRST REEL WITH A DOVE SYMBOL"), x - 4 + 4, 72, 7.5, Ink);
    writeText(p, QStringLiteral("ON THE LAST REEL TRIGGERS THE FEATURE. THE DOVE"), x, 86, 7.5, Ink);
    writeText(p, QStringLiteral("THEN FLIES TO ALL SYMBOLS AND SUBSTITUTES FOR"), x, 100, 7.5, Ink);
    writeText(p, QStringLiteral("ALL EXCEPT SCATTERS."), x, 114, 7.5, Ink);
}

void paintBoxFrame(QPainter& p, const QRectF& r, const QString& heading) {
    p.setPen(QPen(Gold, 1.5));
    p.setBrush(QColor(0x00, 0x08, 0x30, 170));
    p.drawRoundedRect(r, 6, 6);
    // The heading is centred 9 px below the box's top edge and fitted into the box width less 20,
    // 9 px high.
    const QPainterPath text = textPath(heading, Fonts::sansBold(30), QPointF(r.center().x(), r.top() + 9), r.width() - 20, 9);
    p.setPen(Qt::NoPen);
    p.setBrush(Gold);
    p.drawPath(text);
}

// Right-aligned text ending at x.
void writeTextRight(QPainter& p, const QString& text, double right, double baseline, double capHeight, QColor colour) {
    // The text is measured at the origin and then started so that its right edge lands on right: a
    // measured right edge of 30 with right = 300 starts it at 270.
    QPainterPath probe;
    probe.addText(0, 0, Fonts::sansBold(capHeight * 1.38), text);
    writeText(p, text, right - probe.boundingRect().right(), baseline, capHeight, colour);
}

void paintPayBox(QPainter& p, int i) {
    const QRectF r = boxRect(i);
    const Symbol s = BoxOrder[i];
    paintBoxFrame(p, r, QStringLiteral("1 CREDIT"));
    // The thumbnail sits under the heading, 5 px in from the left, leaving room on its right for
    // the counts and pays.
    p.drawImage(QRectF(r.left() + 5, r.top() + 19, 62, 62), symbolThumb(s, 62));
    constexpr std::array<PayColumn, 3> Columns = {PayColumn::Five, PayColumn::Four, PayColumn::Three};
    constexpr std::array<int, 3> Counts = {5, 4, 3};
    // The rows for five, four and three of a kind have baselines 36, 56 and 76 px below the box
    // top. The count is drawn in gold at a fixed x, and the pay is right-aligned 7 px inside the
    // right edge.
    for (int row = 0; row < 3; ++row) {
        const double baseline = r.top() + 36 + row * 20;
        writeText(p, QString::number(Counts[row]), r.left() + 73, baseline, 10.5, Gold);
        writeTextRight(p, QString::number(krovel::pays(s, Columns[row])), r.right() - 7, baseline, 10.5, Ink);
    }
}

void paintScatterBox(QPainter& p) {
    // The slot after the last pay box and the last slot of row three mark the corners. With the
    // ten listed boxes, these are slots 10 and 11, so the scatter box spans two box widths plus
    // the gap between them.
    const QRectF first = boxRect(krovel::PayingSymbolCount), last = boxRect(BoxColumns * 3 - 1);
    const QRectF r(first.topLeft(), last.bottomRight());
    paintBoxFrame(p, r, QStringLiteral("SCATTERS"));
    p.drawImage(QRectF(r.left() + 5, r.top() + 19, 62, 62), symbolThumb(Symbol::Wizard, 62));
    // Rows start at two scatters and run to the last index of ScatterMultiplier, 16 px apart.
    for (int n = 2; n < int(krovel::ScatterMultiplier.size()); ++n) {
        const double baseline = r.top() + 32 + (n - 2) * 16;
        writeText(p, QString::number(n), r.left() + 76, baseline, 9.5, Gold);
        writeText(p, QStringLiteral("PAYS %1 x BET").arg(krovel::ScatterMultiplier[n]), r.left() + 92, baseline, 8.5, Ink);
    }
    for (int line = 0; line < 3; ++line) {
        static const std::array<const char*, 3> Anywhere = {"ANYWHERE", "ON THE", "REELS"};
        writeText(p, QString::fromLatin1(Anywhere[line]), r.right() - 80, r.top() + 44 + 14 * line, 7.5, Gold);
    }
}

}  // namespace

void writePaySchedule(const AssetWriter& out) {
    QImage img = blankPicture(Width, Height);
    QPainter p(&img);
    // Antialiasing smooths every path, and SmoothPixmapTransform smooths the symbol pictures
    // scaled into their rectangles by drawImage.
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    paintSky(p);
    paintTitle(p);
    paintWildNotes(p);
    for (int i = 0; i < int(BoxOrder.size()); ++i) paintPayBox(p, i);
    paintScatterBox(p);
    // The painter is ended so the image is complete before it goes to the writer.
    p.end();
    out.picture(img, QStringLiteral("pictures/paytable.jpg"));
}

}  // namespace assetgen
