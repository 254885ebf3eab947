#pragma once
// The frames that the cell lamps play: ImageList1 (the wizard scatter, 15
// pictures) and ImageList2 (the snow globe turning into the flying dove, 29).

namespace assetgen {

class AssetWriter;

// pictures/imagelist1/01.png .. 15.png and pictures/imagelist2/01.png .. 29.png
void writeLampFrames(const AssetWriter& out);

}  // namespace assetgen
