#pragma once
// Reel stops (reels 1..5, index 0 unused) whose games the tests know, with
// what they bring at 20 lines and 1 credit a line unless said.

#include <array>

namespace krovel::testing {

using Stops = std::array<int, 6>;

inline constexpr Stops NoWin = {0, 2, 1, 2, 1, 4};
inline constexpr Stops FiftyOnOneLine = {0, 1, 5, 7, 18, 3};  // one winning line (50), one wizard
inline constexpr Stops TwoWizards = {0, 1, 1, 1, 1, 3};       // scatter pay only: 1 x the total bet
inline constexpr Stops TriggerWithoutWin = {0, 19, 1, 1, 1, 1};
inline constexpr Stops TriggerWinning22 = {0, 21, 1, 1, 1, 1};  // wins 22: two wizards and one line
// On one line: the trigger game wins 5 and four of the free games win 30 in
// all; few wins keep the feature's event pumps few.
inline constexpr Stops FewWinsTrigger = {0, 20, 3, 2, 1, 1};

}  // namespace krovel::testing
