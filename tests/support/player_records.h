#pragma once
// Player records for the tests, made in one place.

#include <QString>
#include <cstdint>

#include "machine/engine/game_state.h"
#include "players/player_record.h"

namespace krovel::testing {

// A record with these figures, in the order the options window lists them; a
// null name leaves the slot nameless.
PlayerRecord playerRecord(const QString& name, std::int32_t games, std::int32_t wagered, std::int32_t won,
                          std::int32_t bank, std::int32_t invested, std::int16_t speed = 1, std::int16_t counter = 1);

// A nameless player who has wagered so much that the payback regulation lets
// every feature through, with `credit` put in and on the meter, and the
// count-up off; bank - invested == won - wagered.
PlayerRecord seasonedPlayer(std::int32_t credit = 0);

// Writes the player globals of `s` into its `playerFile`, as a plain save
// would, beside whatever the machine itself saves.
bool savePlayerGlobals(const GameState& s, QString* error = nullptr);

}  // namespace krovel::testing
