#pragma once
// The pay-schedule picture of the pay-table window (JPEG, 563 x 425 px).

namespace assetgen {

class AssetWriter;

// pictures/paytable.jpg
void writePaySchedule(const AssetWriter& out);

}  // namespace assetgen
