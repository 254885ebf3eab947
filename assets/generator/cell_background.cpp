#include "cell_background.h"

#include <QPainter>
#include <QRadialGradient>
#include <array>

#include "paint_kit.h"

namespace assetgen {
namespace {

struct SparkleSpot {
    double x, y, r;
};

// Kept to the rim of the cell so that they twinkle around the symbol.
constexpr std::array<SparkleSpot, 10> CellSparkles = {{
    {11, 12, 5.5}, {88, 10, 4.5}, {93, 57, 3.5}, {7, 70, 4.5}, {23, 92, 3.0},
    {82, 90, 5.5}, {50, 5, 2.5}, {63, 95, 2.5}, {4, 38, 2.5}, {96, 31, 3.0},
}};

}  // namespace

QImage cellBackground() {
    QImage img = blankPicture(CellSize, CellSize);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient amber(QPointF(50, 45), 72);
    amber.setColorAt(0.0, QColor(0xFF, 0xD0, 0x4A));
    amber.setColorAt(0.6, QColor(0xF7, 0xAE, 0x22));
    amber.setColorAt(1.0, QColor(0xD8, 0x84, 0x08));
    p.fillRect(img.rect(), amber);
    // the edges of the cell, so that stacked symbols read as separate cells
    p.fillRect(0, 0, CellSize, 1, QColor(0xB0, 0x66, 0x00));
    p.fillRect(0, CellSize - 1, CellSize, 1, QColor(0xB0, 0x66, 0x00));
    for (const SparkleSpot& s : CellSparkles) drawSparkle(p, QPointF(s.x, s.y), s.r);
    return img;
}

}  // namespace assetgen
