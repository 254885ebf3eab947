#pragma once
// The twelve reel symbols, each on the amber cell, and the dove-marked variants.

#include <QImage>

#include "machine/engine/core/reel_strips.h"

class QPainter;

namespace assetgen {

// The 100 x 100 picture of a strip position: its symbol, with the white dove
// painted on when the position carries the dove mark.
QImage symbolPicture(krovel::StripPosition position);

// The symbol alone, painted over whatever the painter holds.
void paintSymbol(QPainter& p, krovel::Symbol symbol);

}  // namespace assetgen
