#pragma once
// What the player has won but not yet received, and its payment.
//
// At any moment some money may be on its way: a base game's win booked but
// not yet in the credit, a triggered feature (the whole of it: its free games
// are fixed by the kept stops), the amount at risk in an open gamble (during
// a spin, as the drawn position decides). The exit pays all of it before it
// saves the player, and the record kept on disk is always the player paid so,
// so that a kill or a power cut ends the game exactly as a clean exit would.

#include <optional>
#include <vector>

#include "machine/engine/game_state.h"
#include "machine/engine/meter_limit.h"

namespace krovel {

enum class Owed { BaseWin, Feature, Gamble };

struct RefusedPayment {
    Owed what;
    Meter fullMeter;
};

// Pays into `s` everything owed, in this order: the base game's win, the
// feature, the gamble. A payment that a meter cannot take is left out (and
// forfeited, as nothing remains owed) and named in the result.
std::vector<RefusedPayment> payEverythingOwed(GameState& s);

// Pays `amount` into the credit and the total won, both or, when a meter
// cannot take it, neither: the meter that refused.
std::optional<Meter> payIntoCreditAndWon(GameState& s, std::int64_t amount);

// The gamble's amount owed at this moment: the amount at risk, or during a
// spin what the drawn position makes of it.
std::int64_t gambleOwed(const GameState& s);

}  // namespace krovel
