#pragma once
// What a feature is worth, worked out from the kept stops of its trigger game.
//
// The reels keep the trigger game's stops through all fifteen free games, so
// the whole feature is fixed the moment it triggers: the trigger game's own
// win and the win of every free game, played or not.

#include <cstdint>

#include "machine/engine/game_state.h"

namespace krovel {

struct FeatureTotals {
    std::int32_t triggerGameWin = 0;  // booked into totalWon with the trigger game
    std::int64_t freeGamesWin = 0;    // the fifteen free games together
};

// The totals of the feature on `s`'s stops, lines and bet per line.
FeatureTotals featureTotalsOfKeptStops(const GameState& s);

}  // namespace krovel
