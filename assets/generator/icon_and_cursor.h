#pragma once
// The program's icon (64 x 64) and the pointing-hand cursor (32 x 32, hot spot
// at 13, 5: the tip of the index finger).

namespace assetgen {

class AssetWriter;

// pictures/icon.png and pictures/hand.png, both with transparency.
void writeIconAndCursor(const AssetWriter& out);

}  // namespace assetgen
