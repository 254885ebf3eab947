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

// The fields that the five reels write, wherever the game state keeps them.
struct ReelOutcome {
    LineTallies& tallies;
    std::int16_t& scatters;        // wizards counted in the window, 0..5
    ReelArray& scattercell;        // per reel: the cell of the wizard counted there, else 0
    ReelArray& dovepos;            // per reel: the cell of the flying wild standing there, else 0
    std::int16_t& featuretrigger;  // carries from game to game: never reset here

    // The reset at the start of every game: all but the feature-trigger count.
    void clear() const {
        tallies.clear();
        scatters = 0;
        scattercell.fill(0);
        dovepos.fill(0);
    }
};

// A game's outcome held by value: for the tools, the enumeration and the tests.
struct GameOutcome {
    LineTallies tallies;
    std::int16_t scatters = 0;
    ReelArray scattercell{};
    ReelArray dovepos{};
    std::int16_t featuretrigger = 0;

    ReelOutcome fields() { return {tallies, scatters, scattercell, dovepos, featuretrigger}; }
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
void applyReel(int reel, std::int16_t stop, std::int16_t dovecell, const ReelOutcome& outcome,
               std::int32_t& reeltop);

}  // namespace krovel
