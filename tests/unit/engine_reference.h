#pragma once
// A second, deliberately plain model of the game for the engine tests: it looks at
// the symbols in the window line by line and counts runs, where the engine adds
// reel weights into tallies and compares sums. The two must agree on every game.

#include <array>
#include <cstdint>

#include "machine/engine/core/evaluation.h"
#include "machine/engine/core/game_replay.h"
#include "machine/engine/core/pay_lines.h"
#include "machine/engine/core/pay_table.h"
#include "machine/engine/core/reel_strips.h"

namespace krovel::reference {

// Reels 1..5 carrying the symbol on a line (index 0 unused).
using Matches = std::array<bool, ReelCount + 1>;

// The win kind of a line on which `matches` carry the symbol, 0 for none. `wildReel` is
// the reel of the flying wild in a free game (0 in a paid game): a free game pays only
// runs that hold it. Runs from reel 1 give 3, 4 or 5; runs of three or four from reel 5
// give 7 or 8.
inline int kindOf(const Matches& matches, int wildReel) {
    int left = 0;
    while (left < ReelCount && matches[left + 1]) ++left;
    int right = 0;
    while (right < ReelCount && matches[ReelCount - right]) ++right;
    const bool leftHoldsWild = wildReel == 0 || wildReel <= left;
    const bool rightHoldsWild = wildReel == 0 || wildReel > ReelCount - right;
    if (left == ReelCount) return 5;
    if (left >= 3 && leftHoldsWild) return left;
    if (right >= 3 && right <= 4 && rightHoldsWild) return 4 + right;
    return 0;
}

inline int payOf(Symbol symbol, int kind) {
    switch (kind) {
        case 3: case 7: return PayTable[index(symbol)][0];
        case 4: case 8: return PayTable[index(symbol)][1];
        case 5: return PayTable[index(symbol)][2];
        default: return 0;
    }
}

inline Symbol shownAt(const Stops& stops, int reel, int row) { return stripAt(reel, stops[reel - 1] + row).symbol; }

// Whether reel `reel` counts for `symbol` on `line`: it shows the symbol, or it is reel 1
// showing the snow globe, or the flying wild stands there.
inline bool carries(const Stops& stops, int line, int reel, Symbol symbol, int wildCell) {
    const int row = lineRow(line, reel);
    if (wildCell != 0 && reelOfCell(wildCell) == reel) return rowOfCell(wildCell) == row;
    const Symbol shown = shownAt(stops, reel, row);
    return shown == symbol || shown == Symbol::SnowGlobe;
}

// The order in which two symbols paying on one line of a free game leave their kind:
// the later one wins.
constexpr std::array<Symbol, PayingSymbolCount> FreeGameBlocks = {
    Symbol::Crystal, Symbol::Dragon, Symbol::Hourglass, Symbol::King,   Symbol::Queen,
    Symbol::Wand,    Symbol::Nine,   Symbol::Jack,      Symbol::Castle, Symbol::Flower,
};

struct Game {
    std::int32_t lastwin = 0;
    LineArray winline{};
    LineArray wintype{};
    int scatters = 0;
    int featuretrigger = 0;
};

// wildCell 0: a paid game; 1..15: that free game.
inline Game play(const Stops& stops, Stake stake, int wildCell) {
    Game game;
    const int wildReel = wildCell == 0 ? 0 : reelOfCell(wildCell);
    for (int line = 1; line <= stake.lines; ++line) {
        if (wildReel != 0 && lineRow(line, wildReel) != rowOfCell(wildCell)) continue;
        for (Symbol symbol : FreeGameBlocks) {
            Matches matches{};
            for (int reel = 1; reel <= ReelCount; ++reel) matches[reel] = carries(stops, line, reel, symbol, wildCell);
            const int kind = kindOf(matches, wildReel);
            if (kind == 0) continue;
            game.lastwin += payOf(symbol, kind) * stake.betperline;
            game.winline[line] = static_cast<std::int16_t>(line);
            game.wintype[line] = static_cast<std::int16_t>(kind);
        }
    }
    bool globe = false;
    bool dove = false;
    for (int reel = 1; reel <= ReelCount; ++reel)
        for (int row = 0; row < RowCount; ++row) {
            const StripPosition shown = stripAt(reel, stops[reel - 1] + row);
            game.scatters += shown.symbol == Symbol::Wizard;
            globe = globe || shown.symbol == Symbol::SnowGlobe;
            dove = dove || shown.dove;
        }
    game.featuretrigger = int{globe} + int{dove};
    if (wildCell == 0) game.lastwin += ScatterMultiplier[game.scatters] * stake.totalBet();
    return game;
}

}  // namespace krovel::reference
