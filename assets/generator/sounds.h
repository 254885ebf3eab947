#pragma once
// The fourteen WAVE sounds: sounds/wav101.wav .. wav116.wav (no 110, no 115).

namespace assetgen {

class AssetWriter;

void writeSounds(const AssetWriter& out);

}  // namespace assetgen
