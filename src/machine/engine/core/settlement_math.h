#pragma once
// The payback regulation: whether a base game that triggered the free games is
// voided and played again.

#include <cstdint>
#include <optional>

namespace krovel {

struct Regulation {
    std::int64_t projected = 0;           // betperline x 800 + totalWon
    std::optional<std::int64_t> payback;  // whole percent; none when nothing was wagered
    bool voids = false;                   // the game is voided and replaced by a new one
};

// Called after the game's booking (totalWon and totalWagered include this game).
// payback = projected / totalWagered x 100, the division first, rounded halves to even.
// A game voids only when it triggered the feature (featuretrigger == 2) and payback > 98.
// A totalWagered of 0 or less (only a damaged player record holds one) gives no payback
// and never grants the feature: a trigger game is then voided.
// The sums are formed in 64 bits, so no player total can make them wrap.
Regulation regulate(std::int16_t featuretrigger, std::int16_t betperline, std::int32_t totalWon,
                    std::int32_t totalWagered);

}  // namespace krovel
