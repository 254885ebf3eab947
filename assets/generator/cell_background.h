#pragma once
// The amber cell with white sparkles that every symbol and lamp frame stands on.

#include <QImage>

namespace assetgen {

constexpr int CellSize = 100;

// The bare cell: 100 x 100 px, the same in every picture that shows a cell.
QImage cellBackground();

}  // namespace assetgen
