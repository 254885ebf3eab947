#pragma once
// What one game's five reels produce: line tallies, scatters, scatter cells,
// the cells of the flying wild, and their share of the feature-trigger count.

#include <array>
#include <cstdint>

#include "line_tallies.h"
#include "reel_strips.h"

namespace krovel {

// What sets one reel apart from the others: the weights that it adds to the tallies.
struct ReelData {
    double weight;                // added for each symbol the reel shows on a line
    double flyingWildWeight;      // added to all ten tallies when the flying wild stands on the reel
    bool flyingWildAddsTrigger;   // the flying wild on this reel counts towards the feature trigger
};

// ReelTable[reel - 1]. Every sum of distinct reels' weights names its set of reels;
// every sum holding one flying-wild weight names that reel and the set of the others.
// A reel's own cells are its three cells of the serpentine (isCellOfReel).
constexpr std::array<ReelData, ReelCount> ReelTable = {{
    {8, 108, false},
    {7, 107.5, false},
    {6, 107.25, false},
    {10, 111.75, false},
    {20, 122.125, true},
}};

// The feature-trigger count of a game whose reel 1 shows the snow globe and reel 5 a dove mark.
constexpr std::int16_t FeatureTriggered = 2;

using ReelArray = std::array<std::int16_t, ReelCount + 1>;  // indexed by reel 1..5, element 0 unused

struct ReelOutcome {
    LineTallies tallies;
    std::int16_t scatters = 0;  // wizards counted in the window, 0..5
    ReelArray scattercell{};    // per reel: the cell of the wizard counted there, else 0
    ReelArray dovepos{};        // per reel: the cell of the flying wild standing there, else 0

    // The reset at the start of every game; the feature-trigger count is not part of it.
    void clear() { *this = ReelOutcome{}; }
};

// Adds reel `reel`'s share of the game to `outcome`.
//  - dovecell 0 (a paid game) or a cell of another reel: the stop case on `stop`.
//    Sets `reeltop` to the picture target of the stop; each symbol shown adds the
//    reel's weight to its tally on the lines through its row; a wizard is counted
//    with its cell; the snow globe adds the weight to all ten tallies of its row's
//    lines and sets `featuretrigger` to 1; a dove mark in the window adds 1 to it.
//  - dovecell one of this reel's cells: the flying-wild case only. The flying-wild
//    weight goes into all ten tallies on the lines through that cell's row, `dovepos`
//    records the cell; nothing else the reel shows counts and `reeltop` is left alone.
// `featuretrigger` belongs to the game state and carries from game to game; this
// function never resets it.
void applyReel(int reel, std::int16_t stop, std::int16_t dovecell, ReelOutcome& outcome,
               std::int16_t& featuretrigger, std::int32_t& reeltop);

}  // namespace krovel
