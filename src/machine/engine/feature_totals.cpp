/*
 * Copies the state's 1-based stops, with its lines and bet per line, into replay inputs, then
 * replays the trigger game and its whole feature.
 */
#include "machine/engine/feature_totals.h"

#include "machine/engine/core/game_replay.h"

namespace krovel {

FeatureTotals featureTotalsOfKeptStops(const GameState& s) {
    Stops stops{};
    for (int reel = 1; reel <= ReelCount; ++reel) stops[reel - 1] = s.stop[reel];
    const Stake stake{s.lines, s.betperline};
    return {playBaseGame(stops, stake).lastwin, playFeature(stops, stake).freeGamesWin};
}

}  // namespace krovel
