#pragma once
// Window cells and the twenty pay lines.

#include <array>

#include "reel_strips.h"

namespace krovel {

constexpr int LineCount = 20;
constexpr int RowCount = 3;
constexpr int CellCount = 15;

enum Row : int { Top = 0, Middle = 1, Bottom = 2 };

// Cells run in a serpentine: down reel 1, up reel 2, down reel 3, up reel 4, down reel 5.
constexpr int cellOf(int reel, int row) {
    return reel % 2 == 1 ? 3 * (reel - 1) + 1 + row : 3 * (reel - 1) + 3 - row;
}
constexpr int reelOfCell(int cell) { return (cell - 1) / 3 + 1; }
constexpr int rowOfCell(int cell) {
    const int reel = reelOfCell(cell);
    const int offset = cell - 3 * (reel - 1) - 1;  // 0..2 from the reel's first cell
    return reel % 2 == 1 ? offset : 2 - offset;
}
constexpr bool isCellOfReel(int cell, int reel) { return cell >= 3 * reel - 2 && cell <= 3 * reel; }

// PayLineRows[line - 1][reel - 1]: the row that the line crosses on each reel.
constexpr std::array<std::array<Row, ReelCount>, LineCount> PayLineRows = {{
    {Middle, Middle, Middle, Middle, Middle},  // 1
    {Top, Top, Top, Top, Top},                 // 2
    {Bottom, Bottom, Bottom, Bottom, Bottom},  // 3
    {Top, Middle, Bottom, Middle, Top},        // 4
    {Bottom, Middle, Top, Middle, Bottom},     // 5
    {Top, Top, Middle, Top, Top},              // 6
    {Bottom, Bottom, Middle, Bottom, Bottom},  // 7
    {Middle, Top, Top, Top, Middle},           // 8
    {Middle, Bottom, Bottom, Bottom, Middle},  // 9
    {Middle, Middle, Top, Middle, Middle},     // 10
    {Middle, Middle, Bottom, Middle, Middle},  // 11
    {Top, Middle, Middle, Middle, Top},        // 12
    {Bottom, Middle, Middle, Middle, Bottom},  // 13
    {Top, Middle, Top, Middle, Top},           // 14
    {Middle, Top, Middle, Top, Middle},        // 15
    {Bottom, Middle, Bottom, Middle, Bottom},  // 16
    {Middle, Bottom, Middle, Bottom, Middle},  // 17
    {Top, Bottom, Top, Bottom, Top},           // 18
    {Bottom, Top, Bottom, Top, Bottom},        // 19
    {Middle, Top, Bottom, Top, Middle},        // 20
}};

constexpr Row lineRow(int line, int reel) { return PayLineRows[line - 1][reel - 1]; }
constexpr int lineCell(int line, int reel) { return cellOf(reel, lineRow(line, reel)); }

// The lines through one row of one reel: the line table read the other way.
struct RowLines {
    std::array<int, LineCount> lines{};
    int count = 0;
};

// RowTables[reel - 1][row]: for each reel its top, middle and bottom row tables.
constexpr std::array<std::array<RowLines, RowCount>, ReelCount> RowTables = [] {
    std::array<std::array<RowLines, RowCount>, ReelCount> tables{};
    for (int reel = 1; reel <= ReelCount; ++reel)
        for (int line = 1; line <= LineCount; ++line) {
            RowLines& r = tables[reel - 1][lineRow(line, reel)];
            r.lines[r.count++] = line;
        }
    return tables;
}();

}  // namespace krovel
