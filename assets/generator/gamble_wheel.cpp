#include "gamble_wheel.h"

#include <QConicalGradient>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

#include "asset_writer.h"
#include "assets/ball_boxes.h"
#include "fail.h"
#include "paint_kit.h"
#include "platform/twips.h"

namespace assetgen {
namespace {

constexpr int WheelWidth = 240, WheelHeight = 310;
constexpr int SectorCount = 8;
constexpr double Pi = 3.14159265358979323846;
constexpr double SectorsOuter = 101, RimOuter = 112, HubRadius = 40;
constexpr double TrackInner = 64, TrackOuter = 94;  // the ball runs on a ring of radius 79

QRect ballRect(int position) {
    const krovel::BallBox& b = krovel::BallBoxes[position - 1];
    return platform::rectTwips(b.left, b.top, b.width, b.height);
}

// The wheel's centre: the middle of the ring of ball boxes.
QPointF wheelCentre() {
    QPointF sum;
    for (int k = 1; k <= krovel::BallPositionCount; ++k) sum += QRectF(ballRect(k)).center();
    return sum / krovel::BallPositionCount;
}

// Sector i (0..7) runs clockwise from i x 45 degrees past 12 o'clock; even
// sectors are black, odd ones red.
bool sectorIsBlack(int sector) { return sector % 2 == 0; }

QColor sectorColour(int sector) { return sectorIsBlack(sector) ? QColor(0x14, 0x14, 0x18) : QColor(0xD0, 0x10, 0x18); }

// The clockwise angle from 12 o'clock, in degrees.
double clockAngle(QPointF from, QPointF to) {
    const double a = std::atan2(to.x() - from.x(), from.y() - to.y()) * 180.0 / Pi;
    return a < 0 ? a + 360.0 : a;
}

void paintBackground(QPainter& p) {
    QLinearGradient amber(0, 0, 0, WheelHeight);
    amber.setColorAt(0.0, QColor(0xFF, 0xC8, 0x40));
    amber.setColorAt(1.0, QColor(0xD8, 0x84, 0x08));
    p.fillRect(0, 0, WheelWidth, WheelHeight, amber);
    Dice dice(240310);
    for (int i = 0; i < 40; ++i) drawSparkle(p, QPointF(dice.range(0, WheelWidth), dice.range(0, WheelHeight)), dice.range(2, 5));
}

void paintWheel(QPainter& p, QPointF c) {
    p.setRenderHint(QPainter::Antialiasing);
    // shadow and gold rim
    drawGlow(p, c + QPointF(3, 4), RimOuter + 6, QColor(0, 0, 0, 120));
    p.setPen(QPen(QColor(0x40, 0x20, 0x00), 1.5));
    p.setBrush(goldSweep(c, 30));
    p.drawEllipse(c, RimOuter, RimOuter);
    // the eight sectors; QPainter angles run counter-clockwise from 3 o'clock
    const QRectF box(c.x() - SectorsOuter, c.y() - SectorsOuter, 2 * SectorsOuter, 2 * SectorsOuter);
    for (int s = 0; s < SectorCount; ++s) {
        const double startClock = s * 45.0;
        QRadialGradient shade(c, SectorsOuter);
        shade.setColorAt(0.0, sectorColour(s).lighter(sectorIsBlack(s) ? 260 : 125));
        shade.setColorAt(1.0, sectorColour(s));
        p.setPen(Qt::NoPen);
        p.setBrush(shade);
        p.drawPie(box, int((90.0 - startClock - 45.0) * 16), 45 * 16);
    }
    // gold dividers on the sector borders
    p.setPen(QPen(QColor(0xF0, 0xC8, 0x50), 2.0));
    for (int s = 0; s < SectorCount; ++s) {
        const double a = s * 45.0 * Pi / 180.0;
        const QPointF dir(std::sin(a), -std::cos(a));
        p.drawLine(c + dir * HubRadius, c + dir * SectorsOuter);
    }
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, SectorsOuter, SectorsOuter);
    // the ball track: a thin gold ring either side of the path the ball runs
    p.setPen(QPen(QColor(0xF0, 0xC8, 0x50, 200), 1.2));
    for (const double r : {TrackInner, TrackOuter}) p.drawEllipse(c, r, r);
    // the hub
    drawShadedBall(p, c, HubRadius,
                   {QColor(0xFF, 0xF4, 0xC0), QColor(0xE8, 0xA8, 0x20), QColor(0x90, 0x50, 0x00), QColor(0x40, 0x20, 0x00), 1.5});
    drawSparkle(p, c, HubRadius * 0.7);
}

void paintBall(QPainter& p, QPointF c) {
    p.setRenderHint(QPainter::Antialiasing);
    drawGlow(p, c + QPointF(1.5, 2), 11, QColor(0, 0, 0, 150));
    drawShadedBall(p, c, 9.5,
                   {QColor(0xFF, 0xF0, 0xC0), QColor(0xFF, 0x9C, 0x1A), QColor(0xB0, 0x40, 0x00), QColor(0x50, 0x18, 0x00), 1.0});
}

// The even positions must show the colour they pay on; stop the build otherwise.
void checkEvenPositions(QPointF c) {
    for (int k = 2; k <= krovel::BallPositionCount; k += 2) {
        const int sector = int(clockAngle(c, QRectF(ballRect(k)).center()) / 45.0) % SectorCount;
        const bool black = k % 4 == 2;
        if (sectorIsBlack(sector) != black) fail(QStringLiteral("ball position %1 lies on the wrong colour").arg(k));
    }
}

}  // namespace

void writeGambleWheel(const AssetWriter& out) {
    const QPointF c = wheelCentre();
    checkEvenPositions(c);
    QImage wheel = blankPicture(WheelWidth, WheelHeight);
    {
        QPainter p(&wheel);
        paintBackground(p);
        paintWheel(p, c);
    }
    out.picture(wheel, QStringLiteral("pictures/wheel.argb"));
    for (int k = 1; k <= krovel::BallPositionCount; ++k) {
        const QRect r = ballRect(k);
        QImage ball = wheel.copy(r);
        QPainter p(&ball);
        paintBall(p, QPointF(r.width() / 2.0, r.height() / 2.0));
        p.end();
        out.picture(ball, QStringLiteral("pictures/ball%1.argb").arg(k, 2, 10, QLatin1Char('0')));
    }
}

}  // namespace assetgen
