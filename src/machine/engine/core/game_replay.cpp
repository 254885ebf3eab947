/*
 * Plays games by clearing an outcome and adding each reel's share at its stop, then evaluating it.
 * The feature reuses one outcome and one reel-top array across its fifteen free games, each with
 * the flying wild in the next cell.
 */
#include "game_replay.h"

namespace krovel {

namespace {

void applyReels(const Stops& stops, std::int16_t dovecell, GameOutcome& outcome,
                std::array<std::int32_t, ReelCount + 1>& reeltop) {
    const ReelOutcome fields = outcome.fields();
    // Clears the outcome before the reels add their shares, so a reused outcome starts each game
    // empty.
    fields.clear();
    for (int reel = 1; reel <= ReelCount; ++reel) applyReel(reel, stops[reel - 1], dovecell, fields, reeltop[reel]);
}

}  // namespace

BaseGame playBaseGame(const Stops& stops, Stake stake) {
    BaseGame game;
    applyReels(stops, 0, game.outcome, game.reeltop);
    evaluateBaseGame(game.outcome.tallies, game.outcome.scatters, stake, game.lastwin, game.winline, game.wintype);
    return game;
}

Feature playFeature(const Stops& stops, Stake stake, std::int16_t featuretrigger) {
    Feature feature;
    GameOutcome outcome;
    outcome.featuretrigger = featuretrigger;
    std::array<std::int32_t, ReelCount + 1> reeltop{};
    LineArray winline{};
    LineArray wintype{};
    for (std::int16_t dovecell = 1; dovecell <= FreeGameCount; ++dovecell) {
        applyReels(stops, dovecell, outcome, reeltop);
        // dovecell doubles as the free-game number, so lastwin[1..15] holds each free game's win
        // and element 0 stays zero.
        evaluateFreeGame(outcome.tallies, stake, feature.lastwin[dovecell], winline, wintype);
        feature.featuretrigger[dovecell] = outcome.featuretrigger;
        feature.freeGamesWin += feature.lastwin[dovecell];
    }
    return feature;
}

}  // namespace krovel
