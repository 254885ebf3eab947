#pragma once
// The most one paid game can bring, its feature included, for each number of lines the
// machine offers: the headroom the meters need before a game is played.
//
// Every amount of a game is linear in the bet per line: a line pays its pay-table
// figure times the bet per line, a scatter pays its multiplier times the total bet
// (lines x bet per line), and the free games pay lines only. The reels' tallies, and so
// which lines and scatters pay, do not depend on the stake. So the most a game brings
// at b credits a line is b times the most it brings at 1 credit a line.

#include <array>
#include <cstdint>

namespace krovel {

struct GameBound {
    std::int16_t lines;
    std::int64_t highestTotal;  // at 1 credit a line: the larger of the best base game and the best feature
};

// Found by enumerating every stop combination with its feature (findHighestGameTotal,
// `krovel_math --bounds`); a test checks them against the enumeration.
constexpr std::array<GameBound, 5> HighestGameTotals = {{
    {1, 6000},
    {5, 6240},
    {10, 8895},
    {15, 10495},
    {20, 10720},
}};

// The most one paid game on `lines` lines at `betPerLine` credits a line can bring.
// Lines between the table's counts take the next count up: a game's total never falls
// as lines are added, since the lines played are the first ones and the scatter pays
// the total bet. Above the twenty pay lines only the scatter grows, in proportion to
// the lines. Lines or a bet below 1 play for nothing.
std::int64_t highestGameTotal(int lines, int betPerLine);

}  // namespace krovel
