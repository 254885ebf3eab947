#pragma once
// The actions that move money through the machine's event pumps, as the
// pump-by-pump tests play them: a winning base game, a whole feature, a
// gamble won and lost, and Collect during a winning base game. Each is set up
// first (what comes before the part that pumps), then performed.

#include <QtTest>

#include "support/machine_fixture.h"

namespace krovel::testing {

enum class MoneyAction { BaseWin, Feature, GambleWon, GambleLost, CollectInGame };

// Sets up what the action needs before the part whose pumps are watched: one
// line for the feature (few wins, few pumps), a won game and Double for the gambles.
void prepareMoneyAction(MachineFixture& m, MoneyAction action);
// Plays the part that pumps: the game, the feature to its payment, the guess.
void performMoneyAction(MachineFixture& m, MoneyAction action);

// One data row per action that moves the game's own money (all but
// CollectInGame), for a QtTest `_data` function with a column `MoneyAction`
// named "action".
void addMoneyActionRows();

}  // namespace krovel::testing

Q_DECLARE_METATYPE(krovel::testing::MoneyAction)
