#pragma once
// The forty line tabs: pictures/linepics/01.png .. 40.png, 30 x 30 px.
// 1..20: the line's number on the line's colour; 21..40: the same tabs in grey.

namespace assetgen {

class AssetWriter;

void writeLineTabs(const AssetWriter& out);

}  // namespace assetgen
