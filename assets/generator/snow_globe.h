#pragma once
// The snow-globe wild: a glass globe with a little wizard inside, on a base
// that reads WILD.

class QPainter;

namespace assetgen {

// opacity fades the whole globe (the lamp frames turn it into the dove).
void paintSnowGlobe(QPainter& p, double opacity = 1.0);

// The glass only, without the base: centre and radius in the 100 x 100 cell.
constexpr double GlobeCentreX = 50.0, GlobeCentreY = 41.0, GlobeRadius = 33.0;

}  // namespace assetgen
