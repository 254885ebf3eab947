#pragma once
// The gamble wheel (240 x 310 px) and its sixteen ball pictures.

namespace assetgen {

class AssetWriter;

// pictures/wheel.png and pictures/ball01.png .. ball16.png
void writeGambleWheel(const AssetWriter& out);

}  // namespace assetgen
