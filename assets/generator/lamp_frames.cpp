#include "lamp_frames.h"

#include <QPainter>
#include <QPainterPath>
#include <array>
#include <cmath>

#include "asset_writer.h"
#include "cell_background.h"
#include "dove.h"
#include "paint_kit.h"
#include "snow_globe.h"
#include "wizard_portrait.h"

namespace assetgen {
namespace {

constexpr int OrbFrames = 7;      // 1..7: the orb leaves the staff
constexpr int GlowFrames = 6;     // 8..13: glowing eyes, spreading stars
constexpr int ScatterFrames = 15; // 14: dissolving, 15: the bare cell
constexpr int MorphFrames = 9;    // ImageList2 1..9: globe into dove
constexpr int DoveFrames = 29;    // 10..29: the dove flies
constexpr double Pi = 3.14159265358979323846;

// Where the stars of the glow frames appear, in the order they appear.
constexpr std::array<QPointF, 12> StarSpots = {
    QPointF(50, 30), QPointF(30, 44), QPointF(70, 46), QPointF(44, 66), QPointF(62, 70), QPointF(22, 62),
    QPointF(80, 30), QPointF(18, 28), QPointF(36, 16), QPointF(84, 68), QPointF(50, 86), QPointF(14, 82),
};

QString frameName(int list, int number) {
    return QStringLiteral("pictures/imagelist%1/%2.argb").arg(list).arg(number, 2, 10, QLatin1Char('0'));
}

// Scatter frames 1..7: a white orb leaves the head of the staff at the upper
// right and grows as it drifts to the lower left.
QImage orbFrame(int i) {
    QImage img = cellBackground();
    QPainter p(&img);
    paintWizardPortrait(p);
    const double t = double(i) / (OrbFrames - 1);
    const QPointF from = WizardStaffHead, to(27, 76);
    const QPointF at = from + (to - from) * t;
    const double r = 3.0 + 10.0 * t;
    drawGlow(p, at, r * 2.2, QColor(255, 255, 255, 170));
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(at, r, r);
    drawSparkle(p, at + QPointF(r * 0.5, -r * 0.5), r * 0.9, QColor(255, 255, 255));
    return img;
}

// Scatter frames 8..13: the eyes glow and white stars spread over the portrait.
QImage glowFrame(int j) {
    QImage img = cellBackground();
    QPainter p(&img);
    const double glow = 0.45 + 0.55 * j / (GlowFrames - 1);  // the eyes light up at once, then blaze
    paintWizardPortrait(p, WizardLook{1.0, glow});
    const int stars = 2 * (j + 1);
    for (int s = 0; s < stars; ++s) {
        const double age = double(stars - s) / 12.0;  // older stars are bigger
        drawSparkle(p, StarSpots[s], 3.0 + 6.0 * age);
    }
    return img;
}

// Scatter frame 14: the portrait dissolves in sparkles.
QImage dissolveFrame() {
    QImage img = cellBackground();
    QPainter p(&img);
    paintWizardPortrait(p, WizardLook{0.3, 0.0});
    Dice dice(14);
    for (int s = 0; s < 26; ++s) {
        const double a = dice.range(0, 2 * Pi), d = dice.range(4, WizardFrameRadius);
        const QPointF at = WizardFrameCentre + QPointF(std::cos(a) * d, std::sin(a) * d);
        drawSparkle(p, at, dice.range(2.5, 6.5));
    }
    return img;
}

// ImageList2 1..9: the globe fades away as the dove shows through it.
QImage morphFrame(int i) {
    QImage img = cellBackground();
    QPainter p(&img);
    const double globe = i < 3 ? 1.0 : 1.0 - (i - 2) / 7.0;
    const double dove = i < 3 ? 0.0 : std::min(1.0, (i - 2) / 6.0);
    paintSnowGlobe(p, globe);
    if (dove > 0) {
        const double size = 56 + 28 * dove;
        paintDove(p, QRectF(50 - size / 2, GlobeCentreY + 6 - size / 2, size, size), 0.6, dove);
    }
    // a swirl of sparkles while the spell works
    for (int s = 0; s < 5; ++s) {
        const double a = i * 0.7 + s * 2 * Pi / 5;
        const QPointF at(GlobeCentreX + std::cos(a) * (GlobeRadius + 4), GlobeCentreY + std::sin(a) * (GlobeRadius + 4));
        drawSparkle(p, at, 3.0 + (i % 3));
    }
    return img;
}

// ImageList2 10..29: the dove flying, four beats of its wings.
QImage flightFrame(int k) {
    QImage img = cellBackground();
    QPainter p(&img);
    const double beat = 2 * Pi * k / 5.0;
    const double lift = std::cos(beat);
    const double bob = -3.0 * std::sin(beat);
    paintDove(p, QRectF(8, 6 + bob, 84, 84), lift);
    return img;
}

}  // namespace

void writeLampFrames(const AssetWriter& out) {
    for (int i = 0; i < OrbFrames; ++i) out.picture(orbFrame(i), frameName(1, i + 1));
    for (int j = 0; j < GlowFrames; ++j) out.picture(glowFrame(j), frameName(1, OrbFrames + j + 1));
    out.picture(dissolveFrame(), frameName(1, ScatterFrames - 1));
    out.picture(cellBackground(), frameName(1, ScatterFrames));
    for (int i = 0; i < MorphFrames; ++i) out.picture(morphFrame(i), frameName(2, i + 1));
    for (int k = 0; k < DoveFrames - MorphFrames; ++k) out.picture(flightFrame(k), frameName(2, MorphFrames + k + 1));
}

}  // namespace assetgen
