#pragma once
// Evaluation of a game's line tallies into its win: the base game (scatters and
// the lines played) and the free game (only chains that hold the flying wild).

#include <array>
#include <cstdint>

#include "line_tallies.h"
#include "pay_lines.h"
#include "pay_table.h"

namespace krovel {

// Indexed by pay line 1..20; element 0 is never used.
using LineArray = std::array<std::int16_t, LineCount + 1>;

// Win kinds, as kept in `wintype`.
enum WinKind : std::int16_t {
    ThreeFromLeft = 3,
    FourFromLeft = 4,
    FiveOfAKind = 5,
    ThreeFromRight = 7,
    FourFromRight = 8,
};

// A tally value that pays, its win kind and the pay-table column it pays from.
struct PayingTally {
    double tally;
    WinKind kind;
    PayColumn column;
};

// Base game: the paying values in the order they are tested.
constexpr std::array<PayingTally, 7> BasePayingTallies = {{
    {36, ThreeFromRight, PayColumn::Three},  // reels 3, 4, 5
    {44, ThreeFromRight, PayColumn::Three},  // reels 1, 3, 4, 5
    {43, FourFromRight, PayColumn::Four},    // reels 2, 3, 4, 5
    {21, ThreeFromLeft, PayColumn::Three},   // reels 1, 2, 3
    {41, ThreeFromLeft, PayColumn::Three},   // reels 1, 2, 3, 5
    {31, FourFromLeft, PayColumn::Four},     // reels 1, 2, 3, 4
    {51, FiveOfAKind, PayColumn::Five},      // all five
}};

// Base game: the order in which the symbols of a line are examined.
constexpr std::array<Symbol, PayingSymbolCount> BaseSymbolOrder = {
    Symbol::Flower, Symbol::Castle, Symbol::Crystal, Symbol::Dragon, Symbol::Hourglass,
    Symbol::Nine,   Symbol::King,   Symbol::Queen,   Symbol::Wand,   Symbol::Jack,
};

// Free game: the sums of one flying-wild weight and other reels' weights that pay,
// in the order they are tested. Only runs that hold the flying wild's reel pay.
constexpr std::array<PayingTally, 25> FreeGameCodes = {{
    {141, ThreeFromLeft, PayColumn::Three},       // wild on reel 1; reels 1, 2, 3, 5
    {121, ThreeFromLeft, PayColumn::Three},       // wild on reel 1; reels 1, 2, 3
    {141.5, ThreeFromLeft, PayColumn::Three},     // wild on reel 2; reels 1, 2, 3, 5
    {121.5, ThreeFromLeft, PayColumn::Three},     // wild on reel 2; reels 1, 2, 3
    {142.25, ThreeFromLeft, PayColumn::Three},    // wild on reel 3; reels 1, 2, 3, 5
    {122.25, ThreeFromLeft, PayColumn::Three},    // wild on reel 3; reels 1, 2, 3
    {145.25, ThreeFromRight, PayColumn::Three},   // wild on reel 3; reels 1, 3, 4, 5
    {137.25, ThreeFromRight, PayColumn::Three},   // wild on reel 3; reels 3, 4, 5
    {145.75, ThreeFromRight, PayColumn::Three},   // wild on reel 4; reels 1, 3, 4, 5
    {137.75, ThreeFromRight, PayColumn::Three},   // wild on reel 4; reels 3, 4, 5
    {146.125, ThreeFromRight, PayColumn::Three},  // wild on reel 5; reels 1, 3, 4, 5
    {138.125, ThreeFromRight, PayColumn::Three},  // wild on reel 5; reels 3, 4, 5
    {131, FourFromLeft, PayColumn::Four},         // wild on reel 1; reels 1, 2, 3, 4
    {131.5, FourFromLeft, PayColumn::Four},       // wild on reel 2; reels 1, 2, 3, 4
    {132.25, FourFromLeft, PayColumn::Four},      // wild on reel 3; reels 1, 2, 3, 4
    {132.75, FourFromLeft, PayColumn::Four},      // wild on reel 4; reels 1, 2, 3, 4
    {143.5, FourFromRight, PayColumn::Four},      // wild on reel 2; reels 2, 3, 4, 5
    {144.25, FourFromRight, PayColumn::Four},     // wild on reel 3; reels 2, 3, 4, 5
    {144.75, FourFromRight, PayColumn::Four},     // wild on reel 4; reels 2, 3, 4, 5
    {145.125, FourFromRight, PayColumn::Four},    // wild on reel 5; reels 2, 3, 4, 5
    {151, FiveOfAKind, PayColumn::Five},          // wild on reel 1; all five
    {151.5, FiveOfAKind, PayColumn::Five},        // wild on reel 2; all five
    {152.25, FiveOfAKind, PayColumn::Five},       // wild on reel 3; all five
    {152.75, FiveOfAKind, PayColumn::Five},       // wild on reel 4; all five
    {153.125, FiveOfAKind, PayColumn::Five},      // wild on reel 5; all five
}};

// Free game: the order of the symbol blocks. When two symbols pay on one line,
// `wintype` keeps the kind of the later one.
constexpr std::array<Symbol, PayingSymbolCount> FreeGameSymbolOrder = {
    Symbol::Crystal, Symbol::Dragon, Symbol::Hourglass, Symbol::King,   Symbol::Queen,
    Symbol::Wand,    Symbol::Nine,   Symbol::Jack,      Symbol::Castle, Symbol::Flower,
};

// The lines played (1..20) and the credits bet per line.
struct Stake {
    std::int16_t lines;
    std::int16_t betperline;
    constexpr std::int32_t totalBet() const { return std::int32_t{lines} * betperline; }
};

// Scatter pay of a base game: 2..5 wizards pay 1, 3, 5 or 10 times the total bet.
std::int32_t scatterPay(std::int16_t scatters, Stake stake);

// Base game: sets `lastwin` to the scatter pay plus the line pays and `winline` to the
// lines that paid; writes `wintype` only for lines that pay (other entries keep
// their values). Returns the line loop's end value, lines + 1, for `curline`.
std::int16_t evaluateBaseGame(const LineTallies& tallies, std::int16_t scatters, Stake stake,
                              std::int32_t& lastwin, LineArray& winline, LineArray& wintype);

// Free game: as the base game but with the free-game codes and block order, and no
// scatter pay; one line may pay two symbols. Returns lines + 1, for `curline`.
std::int16_t evaluateFreeGame(const LineTallies& tallies, Stake stake, std::int32_t& lastwin, LineArray& winline,
                              LineArray& wintype);

}  // namespace krovel
