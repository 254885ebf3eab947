#pragma once
// Small drawing helpers shared by every picture of the generator.

#include <QColor>
#include <QConicalGradient>
#include <QImage>
#include <QPainterPath>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <cstdint>

#include "dice.h"

class QPainter;
class QFont;

namespace assetgen {

// A four-pointed star sparkle centred on c, arm length r.
void drawSparkle(QPainter& p, QPointF c, double r, QColor colour = Qt::white);

// A soft round glow: colour at the centre fading out at radius r.
void drawGlow(QPainter& p, QPointF c, double r, QColor colour);

// The polished gold of frames and rims, turning around the centre c.
QConicalGradient goldSweep(QPointF c, double angle);

// A round, lit ball: light from the upper left over its colour, darker at the edge.
struct BallShade {
    QColor highlight, body, edge, outline;
    double outlineWidth;
};
void drawShadedBall(QPainter& p, QPointF c, double r, const BallShade& shade);

// Text as an outline path, centred on the point c and scaled so that its
// bounding box is at most w x h (keeping the proportions).
QPainterPath textPath(const QString& text, const QFont& font, QPointF c, double w, double h);

// The scale (sideways, upright) that makes the tallest of the texts h high
// and squeezes the widest sideways to w, as machine captions are: captions
// scaled alike read alike.
QSizeF squeezeForAll(const QStringList& texts, const QFont& font, double w, double h);
// Text as an outline path, centred on c, scaled by `scale`.
QPainterPath scaledText(const QString& text, const QFont& font, QPointF c, QSizeF scale);

// Paints a path the way a machine's glass shows its letters: a drop shadow,
// a thick dark outline and a fill that runs from light at the top to dark.
void paintOutlined(QPainter& p, const QPainterPath& path, QColor light, QColor dark,
                   QColor outline, double outlineWidth, double shadowOffset = 2.0);

// A colour between a and b (t = 0 gives a, t = 1 gives b).
QColor mix(QColor a, QColor b, double t);

// An empty picture in the form every asset uses.
QImage blankPicture(int w, int h, QColor fill = Qt::transparent);

}  // namespace assetgen
