/*
 * Paints the cabinet background in layers and writes it as a screen picture. writeCabinet runs the
 * painters in order on one antialiased painter: the starred body, the meter strip, the tab
 * columns, the reel frames and the button deck. A later layer covers an earlier one wherever they
 * overlap. Positions are given in twips of the main window and turned into pixels through px and
 * rectTwips.
 */
#include "cabinet.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <array>

#include "asset_writer.h"
#include "fonts.h"
#include "machine/engine/core/reel_strips.h"
#include "machine/meter_panel.h"
#include "paint_kit.h"
#include "platform/twips.h"

namespace assetgen {
namespace {

using platform::px;
using platform::rectTwips;

// Pixel size of the picture; the body, meter strip and deck span the full width.
constexpr int Width = 645, Height = 476;

// The reel windows, in twips of the main window.
constexpr std::array<int, krovel::ReelCount> ReelLefts = {810, 2430, 4050, 5670, 7290};
// ReelLefts step by 1620 twips, so windows 1500 twips wide leave 120-twip gaps between them.
constexpr int ReelTop = 780, ReelWidth = 1500, ReelHeight = 4500;
// The button deck along the bottom.
constexpr int ButtonDeckTop = 5490;
// The line tabs stand in two columns beside the reels.
constexpr int TabColumnTop = 580, TabColumnBottom = 5410;
// The columns span 90 to 600 and 9010 to 9520 twips, flanking the reels.
constexpr std::array<int, 2> TabColumnLefts = {90, 9010};
constexpr int TabColumnWidth = 510;

constexpr int CaptionTop = 60, CaptionHeight = 150;

void paintCabinetBody(QPainter& p) {
    QLinearGradient body(0, 0, 0, Height);
    body.setColorAt(0.0, QColor(0x2A, 0x0C, 0x40));
    body.setColorAt(0.5, QColor(0x14, 0x06, 0x26));
    body.setColorAt(1.0, QColor(0x08, 0x02, 0x10));
    p.fillRect(0, 0, Width, Height, body);
    // a faint pattern of stars on the cabinet
    Dice dice(645476);
    for (int i = 0; i < 70; ++i) {
        const QPointF at(dice.range(0, Width), dice.range(0, Height));
        drawSparkle(p, at, dice.range(1.2, 3.2), QColor(255, 230, 160, int(dice.range(60, 150))));
    }
}

void paintMeterPanel(QPainter& p) {
    using krovel::MeterBoxes;
    const int bottom = px(krovel::MeterPanelBottom);
    QLinearGradient steel(0, 0, 0, bottom);
    steel.setColorAt(0.0, QColor(0x3A, 0x3A, 0x48));
    steel.setColorAt(1.0, QColor(0x12, 0x12, 0x1A));
    p.fillRect(0, 0, Width, bottom, steel);
    p.fillRect(0, bottom - 2, Width, 2, QColor(0xD8, 0xA8, 0x30));
    for (const krovel::MeterBox& m : MeterBoxes) {
        // Ending 4 px above the bottom keeps each box clear of the gold line on the strip's last
        // two rows.
        const QRectF box(px(m.left), 1, px(m.right) - px(m.left), bottom - 5);
        p.setPen(QPen(QColor(0xC0, 0x90, 0x20), 1.5));
        p.setBrush(QColor(0x06, 0x04, 0x08));
        p.drawRoundedRect(box, 4, 4);
        const QRectF caption(box.left() + 4, px(CaptionTop), box.width() - 8, px(CaptionHeight));
        const QPainterPath text = textPath(QString::fromLatin1(m.caption), Fonts::sansBold(30),
                                           QPointF(0, 0), 200, caption.height());
        const QRectF size = text.boundingRect();
        // The caption is built at the origin and then shifted by its own bounding box, so its ink
        // starts exactly at the caption rectangle's top-left corner, left-aligned.
        const QPainterPath placed = text.translated(caption.left() - size.left(), caption.top() - size.top());
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xFF, 0xD0, 0x40));
        p.drawPath(placed);
    }
    // the machine's name to the right of the meters
    const double nameLeft = px(MeterBoxes.back().right) + 8;
    const QPainterPath name = textPath(QStringLiteral("KROVEL"), Fonts::serifBold(40),
                                       QPointF((nameLeft + Width) / 2.0, bottom / 2.0 - 1), Width - nameLeft - 16, bottom - 16);
    paintOutlined(p, name, QColor(0xFF, 0xF4, 0xB0), QColor(0xE0, 0x90, 0x00), QColor(0x30, 0x10, 0x00), 3.0, 1.5);
}

void paintReelFrames(QPainter& p) {
    for (const int left : ReelLefts) {
        const QRectF window = rectTwips(left, ReelTop, ReelWidth, ReelHeight);
        // a dark recess, then a gold frame just outside the window
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 160));
        // The recess reaches 6 px past the window. The 3 px gold pen is centred 2.5 px out and
        // covers 1 to 4 px outside, so the window itself stays unpainted.
        p.drawRoundedRect(window.adjusted(-6, -6, 6, 6), 5, 5);
        QLinearGradient gold(window.topLeft(), window.bottomRight());
        gold.setColorAt(0.0, QColor(0xFF, 0xF0, 0xA0));
        gold.setColorAt(0.5, QColor(0xC0, 0x80, 0x10));
        gold.setColorAt(1.0, QColor(0xFF, 0xD8, 0x60));
        p.setPen(QPen(QBrush(gold), 3.0));
        p.setBrush(Qt::NoBrush);
        p.drawRect(window.adjusted(-2.5, -2.5, 2.5, 2.5));
    }
}

void paintTabColumns(QPainter& p) {
    for (const int left : TabColumnLefts) {
        const QRectF column = rectTwips(left, TabColumnTop, TabColumnWidth, TabColumnBottom - TabColumnTop);
        p.setPen(QPen(QColor(0x80, 0x60, 0x20), 1.0));
        p.setBrush(QColor(0, 0, 0, 130));
        p.drawRoundedRect(column, 5, 5);
    }
}

void paintButtonDeck(QPainter& p) {
    // The deck's fill and gold line both start 4 px above the converted ButtonDeckTop.
    const int top = px(ButtonDeckTop) - 4;
    QLinearGradient deck(0, top, 0, Height);
    deck.setColorAt(0.0, QColor(0x50, 0x50, 0x60));
    deck.setColorAt(0.15, QColor(0x26, 0x26, 0x30));
    deck.setColorAt(1.0, QColor(0x0C, 0x0C, 0x12));
    p.fillRect(0, top, Width, Height - top, deck);
    p.fillRect(0, top, Width, 2, QColor(0xD8, 0xA8, 0x30));
}

}  // namespace

void writeCabinet(const AssetWriter& out) {
    QImage img = blankPicture(Width, Height);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // The body fills the whole picture, so it must come first.
    paintCabinetBody(p);
    paintMeterPanel(p);
    paintTabColumns(p);
    paintReelFrames(p);
    paintButtonDeck(p);
    // Ends painting before the image is handed to the writer.
    p.end();
    out.picture(img, QStringLiteral("pictures/background.argb"));
}

}  // namespace assetgen
