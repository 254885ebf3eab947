/*
 * Projects the player's return from the bet per line and total won, turns it into a whole payback
 * percent, and decides whether a trigger game is voided.
 */
#include "settlement_math.h"

#include "reel_outcome.h"
#include "rounding.h"

namespace krovel {

namespace {
constexpr std::int64_t ProjectedCreditsPerBet = 800;
constexpr std::int64_t HighestGrantingPayback = 98;
}  // namespace

Regulation regulate(std::int16_t featuretrigger, std::int16_t betperline, std::int32_t totalWon,
                    std::int32_t totalWagered) {
    Regulation r;
    r.projected = std::int64_t{betperline} * ProjectedCreditsPerBet + totalWon;
    if (totalWagered > 0) {
        const double percent = static_cast<double>(r.projected) / static_cast<double>(totalWagered) * 100.0;
        r.payback = static_cast<std::int64_t>(roundHalfEven(percent));
    }
    // For example, featuretrigger 2, betperline 1, totalWon 200 and totalWagered 1000 give
    // projected 1000 and payback 100, which is above 98, so the game voids.
    r.voids = featuretrigger == FeatureTriggered && (!r.payback || *r.payback > HighestGrantingPayback);
    return r;
}

}  // namespace krovel
