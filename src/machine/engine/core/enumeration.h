#pragma once
// Exact figures of the base game and the feature, by playing every one of the
// 22^5 combinations of reel stops once through the reel-outcome and evaluation cores.

#include <algorithm>
#include <array>
#include <cstdint>

#include "evaluation.h"
#include "reel_strips.h"

namespace krovel {

struct EnumerationFigures {
    Stake stake{};
    std::int64_t games = 0;          // combinations played
    std::int64_t lineWin = 0;        // summed over all combinations, in credits
    std::int64_t scatterWin = 0;
    std::int64_t winningGames = 0;   // lastwin > 0
    std::int64_t unexplainedWins = 0;  // a win without a paying line or scatter, or the reverse: always 0
    std::array<std::int64_t, ReelCount + 1> gamesByScatters{};  // by the number of wizards, 0..5
    std::array<std::int64_t, 3> gamesByTrigger{};               // by featuretrigger, 0..2

    // Only when the features were played: every trigger combination's fifteen free games.
    bool withFeatures = false;
    std::int64_t triggerGamesWin = 0;  // what the trigger games themselves won
    std::int64_t freeGamesWin = 0;     // what their free games won

    // The largest amounts one combination brought: its base-game win (`lastwin`) and,
    // with the features, its feature total (the trigger game's win and its free games).
    std::int64_t highestBaseWin = 0;
    std::int64_t highestFeatureTotal = 0;

    EnumerationFigures& operator+=(const EnumerationFigures& other);

    std::int64_t triggers() const { return gamesByTrigger[2]; }
    double wagered() const { return static_cast<double>(games) * stake.totalBet(); }
    double returnToPlayer() const { return static_cast<double>(lineWin + scatterWin) / wagered(); }
    double scatterReturn() const { return static_cast<double>(scatterWin) / wagered(); }
    double hitFrequency() const { return static_cast<double>(winningGames) / static_cast<double>(games); }
    double triggerProbability() const { return static_cast<double>(triggers()) / static_cast<double>(games); }
    double freeGamesWinPerTrigger() const { return static_cast<double>(freeGamesWin) / static_cast<double>(triggers()); }
    // The feature total (`featurewin`): the trigger game's win and its fifteen free games.
    double featureTotalPerTrigger() const {
        return static_cast<double>(triggerGamesWin + freeGamesWin) / static_cast<double>(triggers());
    }
    // The most one paid game brings, its feature included where it triggers one.
    std::int64_t highestGameTotal() const { return std::max(highestBaseWin, highestFeatureTotal); }
    // The whole return if every trigger were granted.
    double returnWithFeatures() const {
        return static_cast<double>(lineWin + scatterWin + freeGamesWin) / wagered();
    }
};

// How the enumeration works out each combination's game.
enum class EnumerationPath {
    Swept,     // the stop sweep: each reel's carried symbols and the pays of every set of reels
    Replayed,  // every game and free game played through the reel-outcome and evaluation
               // cores: the reference, and the anchor the sweep's speed is measured against
};

// Plays all 5,153,632 stop combinations on `threads` threads (0: one per hardware
// thread). With `withFeatures`, every combination that triggers the feature also
// plays its fifteen free games. Both paths give the same figures.
EnumerationFigures enumerateAllStops(Stake stake, bool withFeatures, unsigned threads = 0,
                                     EnumerationPath path = EnumerationPath::Swept);

// The most one paid game on `lines` lines at 1 credit a line brings, its feature
// included: the enumeration with the features played.
std::int64_t findHighestGameTotal(std::int16_t lines, unsigned threads = 0);

}  // namespace krovel
