#pragma once
// The picture faces of the machine's buttons: lit panels with bold captions.

namespace assetgen {

class AssetWriter;

// pictures/play1.png .. play20.png (line buttons), bet1.png .. bet20.png (play
// buttons), coins.png and double.png.
void writeButtonFaces(const AssetWriter& out);

}  // namespace assetgen
