/*
 * Finds the first table row covering the line count, takes its bound at 1 credit a line, and
 * scales that bound by the bet per line.
 */
#include "game_bounds.h"

#include <algorithm>

namespace krovel {

std::int64_t highestGameTotal(int lines, int betPerLine) {
    if (lines < 1 || betPerLine < 1) return 0;
    const auto covering = std::find_if(HighestGameTotals.begin(), HighestGameTotals.end(),
                                       [lines](const GameBound& bound) { return bound.lines >= lines; });
    std::int64_t perCreditALine = 0;
    if (covering != HighestGameTotals.end()) {
        perCreditALine = covering->highestTotal;
    } else {
        const GameBound& most = HighestGameTotals.back();
        // Past the table, the last row's bound grows with the lines, rounded up. For 25 lines:
        // (10720 × 25 + 19) / 20 = 13400.
        perCreditALine = (most.highestTotal * lines + most.lines - 1) / most.lines;
    }
    return perCreditALine * betPerLine;
}

}  // namespace krovel
