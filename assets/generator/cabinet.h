#pragma once
// The cabinet background behind the main window's controls (645 x 476 px).

namespace assetgen {

class AssetWriter;

// pictures/background.png
void writeCabinet(const AssetWriter& out);

}  // namespace assetgen
