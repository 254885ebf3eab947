#pragma once
// One base game or one feature of fifteen free games played on given stops, through
// the reel-outcome and evaluation cores: for the developer tools and the tests.

#include <array>
#include <cstdint>

#include "evaluation.h"
#include "reel_outcome.h"

namespace krovel {

constexpr int FreeGameCount = CellCount;  // free game n has the flying wild in cell n

// stops[reel - 1], each 1..22.
using Stops = std::array<std::int16_t, ReelCount>;

struct BaseGame {
    GameOutcome outcome;
    std::array<std::int32_t, ReelCount + 1> reeltop{};  // indexed by reel 1..5
    std::int32_t lastwin = 0;
    LineArray winline{};
    LineArray wintype{};
};

// A paid game on `stops`: the five reels' shares, then the base-game evaluation.
BaseGame playBaseGame(const Stops& stops, Stake stake);

// The fifteen free games on the kept `stops` of a trigger game.
struct Feature {
    std::array<std::int32_t, FreeGameCount + 1> lastwin{};         // win of free game 1..15
    std::array<std::int16_t, FreeGameCount + 1> featuretrigger{};  // the count after free game 1..15
    std::int64_t freeGamesWin = 0;                                 // the fifteen wins together
};

// `featuretrigger` is the count that the trigger game left (2).
Feature playFeature(const Stops& stops, Stake stake, std::int16_t featuretrigger = FeatureTriggered);

}  // namespace krovel
