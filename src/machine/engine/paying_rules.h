#pragma once
// How money moves in a game: a base game's booking and win, a feature, a
// gamble, and what the exit pays of each when it comes in the middle.
//
// The game's own procedures and the exit's record both pay through these
// rules, so the money in the window and the record on disk cannot follow two
// different sums. They work on the game state alone (no window, no clock, no
// file); the procedures show and tell what they did.
//
// Money on its way is marked in the state until it is paid: a booked base
// game's win (`baseWinPending`), a triggered feature (`featurePending`; its
// free games are fixed by the kept stops, so the whole feature is owed), and
// the amount held by an open gamble (`gambleOpen`; during a spin, what the
// drawn position makes of it). The exit pays all of it before it saves.
//
// The player's balance bank - totalInvested == totalWon - totalWagered holds
// after every rule: the gamble takes its stake out of the credit and the
// total won together, and whatever comes back goes into both.

#include <optional>
#include <vector>

#include "machine/engine/game_state.h"
#include "machine/engine/meter_limit.h"

namespace krovel {

// ---- A base game ----

// Books an evaluated base game (its `lastwin`): the win into the total won,
// the bet out of the credit and into the total wagered, one game more; the
// win is owed to the credit from now. Then the payback regulation: true when
// the game stands, in which case a trigger game also owes its feature. The
// play click made sure that the booking fits the meters.
bool bookBaseGame(GameState& s);

// Takes back the booking of a game the regulation voided, exactly, and
// clears its win, scatters and trigger: the game never happened.
void voidBaseGame(GameState& s);

// Pays the booked game's win into the credit. When the credit meter cannot
// take it, nothing is paid and the win is forfeited: the full meter.
std::optional<Meter> payBaseWin(GameState& s);

// A trigger game's win becomes the first part of the feature total instead,
// paid with the feature.
void handWinToFeature(GameState& s);

// ---- The feature ----

// Pays a triggered feature: into the credit the trigger game's win (once the
// trigger game has handed it to the feature total; before that its own
// payment comes first) and the win of all fifteen free games, worked out
// from the kept stops; into the total won the free games' win (the trigger
// game's win was booked with its game). Both or, when a meter cannot take
// its part, neither: the full meter.
std::optional<Meter> payFeature(GameState& s);

// ---- The gamble ----

// Opens the gamble: the waiting feature total, else the last win, leaves the
// credit and the total won and is held at risk.
void openGamble(GameState& s);

// A guess is played only when its doubled amount could still be paid: the
// meter that could not take it, or nothing.
std::optional<Meter> meterTooFullForDoubledWin(GameState& s);

// The ball's final position is drawn for a guess on red or black: from now
// the guess's outcome is what the gamble owes.
void decideGuess(GameState& s, int position, bool onRed);

// The ball has stopped: a won guess doubles the amount at risk and the
// gamble stays open; a lost one forfeits it and closes the gamble. True when
// the guess was won.
bool endGuess(GameState& s);

// TAKE  WIN: the amount at risk goes into the credit and the total won and
// the gamble closes. When a meter cannot take it, nothing changes: the full
// meter.
std::optional<Meter> takeWin(GameState& s);

// What the gamble owes the player at this moment: the amount at risk, or
// during a spin what the drawn position makes of it.
std::int64_t gambleOwed(const GameState& s);

// ---- The exit ----

enum class Owed { BaseWin, Feature, Gamble };

struct RefusedPayment {
    Owed what;
    Meter fullMeter;
};

// Pays everything owed, in this order: the base game's win, the feature, the
// gamble. A payment that a meter cannot take is forfeited and named in the
// result.
std::vector<RefusedPayment> payEverythingOwed(GameState& s);

}  // namespace krovel
