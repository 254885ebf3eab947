#pragma once
// The white dove: the mark on the trigger symbols of reel 5 and the flying wild.

#include <QRectF>

class QPainter;

namespace assetgen {

// Paints the dove, flying to the left, into the box (drawn for a 100 x 100
// box and scaled to fit). wingPhase runs from -1 (wings down) to 1 (wings up).
void paintDove(QPainter& p, const QRectF& box, double wingPhase, double opacity = 1.0);

}  // namespace assetgen
