#pragma once
// The figures the options window shows for the current player.

#include <array>
#include <cstdint>
#include <optional>

#include "machine/engine/game_state.h"

namespace krovel {

// Games played, total wagered, total won, winning or losing (credit less
// invested), returned to player in whole percent (rounded down), total
// invested. Returned has no figure when nothing was wagered. Computed in 64
// bits: credit less invested can pass the range of a credit.
std::array<std::optional<std::int64_t>, 6> playerStatistics(const GameState& s);

}  // namespace krovel
