#include "players/player_statistics.h"

#include <cmath>

namespace krovel {

std::array<std::optional<std::int64_t>, 6> playerStatistics(const GameState& s) {
    std::optional<std::int64_t> returned;
    // Won / wagered x 100 in floating point, in this order, then rounded down.
    if (s.totalWagered != 0)
        returned = static_cast<std::int64_t>(std::floor(static_cast<double>(s.totalWon) / s.totalWagered * 100));
    return {s.gamesPlayed,
            s.totalWagered,
            s.totalWon,
            std::int64_t{s.bank} - s.totalInvested,
            returned,
            s.totalInvested};
}

}  // namespace krovel
