#include "wizard_portrait.h"

#include <QConicalGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <array>

#include "fonts.h"
#include "paint_kit.h"

namespace assetgen {
namespace {

// The emoji is drawn into this square; its eyes lie at these points of it.
constexpr QRectF FigureBox(10, 14, 78, 78);
constexpr std::array<QPointF, 2> EmojiEyes = {QPointF(29.5, 51.5), QPointF(55.0, 51.5)};

QPointF eyeInPortrait(QPointF emojiPoint) {
    return {FigureBox.x() + emojiPoint.x() * FigureBox.width() / 100.0,
            FigureBox.y() + emojiPoint.y() * FigureBox.height() / 100.0};
}

}  // namespace

void paintWizardPortrait(QPainter& p, const WizardLook& look) {
    const QImage figure = Fonts::emoji(glyph::Wizard, 100);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setOpacity(look.opacity);
    const QPointF c = WizardFrameCentre;
    const double inner = WizardFrameRadius - 5;

    // the night-purple sky behind him, with a few stars
    QRadialGradient sky(c + QPointF(-6, -8), inner * 1.3);
    sky.setColorAt(0.0, QColor(0x9C, 0x3C, 0xC8));
    sky.setColorAt(1.0, QColor(0x2A, 0x06, 0x48));
    p.setPen(Qt::NoPen);
    p.setBrush(sky);
    p.drawEllipse(c, inner, inner);

    QPainterPath disc;
    disc.addEllipse(c, inner, inner);
    p.setClipPath(disc);
    for (const QPointF s : {QPointF(22, 24), QPointF(64, 16), QPointF(16, 60), QPointF(86, 52)})
        drawSparkle(p, s, 2.5, QColor(255, 255, 255, 200));
    // the staff: gold-edged wood from behind his shoulder up to a gold ring
    // holding a pale gem at the upper right
    const QPointF staffFoot(80, 90), staffTop = WizardStaffHead + QPointF(0, 6);
    p.setPen(QPen(QColor(0xF0, 0xC0, 0x40), 5.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(staffFoot, staffTop);
    p.setPen(QPen(QColor(0x8A, 0x50, 0x20), 3.0, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(staffFoot, staffTop);
    p.setPen(QPen(QColor(0xF4, 0xC2, 0x30), 2.5));
    p.setBrush(QColor(0xD8, 0xF4, 0xFF));
    p.drawEllipse(WizardStaffHead, 5.0, 5.0);
    p.drawImage(FigureBox, figure);
    p.setClipping(false);

    if (look.eyeGlow > 0) {
        for (const QPointF e : EmojiEyes) {
            const QPointF at = eyeInPortrait(e);
            drawGlow(p, at, 3 + 7 * look.eyeGlow, QColor(255, 250, 190, int(230 * look.eyeGlow)));
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(255, 250, 200, int(255 * look.eyeGlow)));
            p.drawEllipse(at, 2.2, 2.2);
        }
    }

    // the round gold frame
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0x4A, 0x28, 0x00), 8.0));
    p.drawEllipse(c, WizardFrameRadius - 2.5, WizardFrameRadius - 2.5);
    p.setPen(QPen(QBrush(goldSweep(c, 45)), 5.0));
    p.drawEllipse(c, WizardFrameRadius - 2.5, WizardFrameRadius - 2.5);
    p.restore();
}

}  // namespace assetgen
