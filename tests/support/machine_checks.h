#pragma once
// Checks on the machine's controls shared by GUI and smoke tests.

namespace krovel {
class krovel;
}

namespace krovel::testing {

// True while a play button, a lines button or COINS can be used: the gamble
// panel must never be shown then.
bool playControlsUsable(const krovel& w);

}  // namespace krovel::testing
