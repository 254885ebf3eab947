#pragma once
// The player globals and the current player's record file: the only way the
// game reads the current player from `playerFile` (saves go through
// PlayerSaves).

#include <QString>

#include "machine/engine/game_state.h"
#include "players/player_record.h"

namespace krovel {

PlayerRecord playerRecordOf(const GameState& s);
void applyPlayerRecord(GameState& s, const PlayerRecord& record);

// Copies record 1 of `playerFile` into the player globals; on failure the
// globals are left as they were and error says why.
bool LoadPlayerRecord(GameState& s, QString* error = nullptr);

}  // namespace krovel
