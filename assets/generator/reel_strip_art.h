#pragma once
// The symbol pictures and the five strip pictures made from them.

namespace assetgen {

class AssetWriter;

// pictures/symbols/*.png: every symbol, and every dove-marked position of the strips.
void writeSymbolPictures(const AssetWriter& out);

// pictures/reel1.png .. reel5.png: 100 x 2899 px, slot k at y = 100 k.
void writeReelStrips(const AssetWriter& out);

}  // namespace assetgen
