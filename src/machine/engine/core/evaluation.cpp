#include "evaluation.h"

#include <algorithm>
#include <cassert>

namespace krovel {

namespace {

// Every tally is a whole number of eighths. A code table read the other way: for a
// tally of k eighths, 1 + the position of the first code of that value, else 0.
// It finds the code that the tests in table order would find, without a search.
template <std::size_t N>
constexpr std::size_t eighthsAbove(const std::array<PayingTally, N>& codes) {
    double highest = 0;
    for (const PayingTally& c : codes) highest = c.tally > highest ? c.tally : highest;
    return static_cast<std::size_t>(highest * 8) + 1;
}

template <std::size_t Size, std::size_t N>
constexpr std::array<std::uint8_t, Size> codeIndex(const std::array<PayingTally, N>& codes) {
    std::array<std::uint8_t, Size> index{};
    for (std::size_t i = N; i-- > 0;) index[static_cast<std::size_t>(codes[i].tally * 8)] = static_cast<std::uint8_t>(i + 1);
    return index;
}

constexpr auto BaseCodeIndex = codeIndex<eighthsAbove(BasePayingTallies)>(BasePayingTallies);
constexpr auto FreeGameCodeIndex = codeIndex<eighthsAbove(FreeGameCodes)>(FreeGameCodes);

// One implementation for both games: they differ only in their tables. Every
// symbol is examined on every line; a line's pays and the games' pays add up.
template <std::size_t N, std::size_t Size>
std::int16_t payLines(const LineTallies& tallies, Stake stake, const std::array<Symbol, PayingSymbolCount>& order,
                      const std::array<PayingTally, N>& codes, const std::array<std::uint8_t, Size>& index,
                      std::int32_t& lastwin, LineArray& winline, LineArray& wintype) {
    assert(stake.lines >= 1 && stake.lines <= LineCount);
    const std::int16_t lines = stake.lines;
    std::int16_t curline = 1;
    for (; curline <= lines; ++curline) {
        for (const Symbol symbol : order) {
            const double value = tallies.of(symbol)[curline];
            // A tally beyond the highest code reads the last slot, and fails the equality test.
            const std::uint8_t found = index[std::min(static_cast<std::size_t>(value * 8), Size - 1)];
            if (found == 0 || codes[found - 1].tally != value) continue;
            const PayingTally& code = codes[found - 1];
            lastwin += pays(symbol, code.column) * std::int32_t{stake.betperline};
            winline[curline] = curline;
            wintype[curline] = code.kind;
        }
    }
    return curline;
}

}  // namespace

std::int32_t scatterPay(std::int16_t scatters, Stake stake) {
    assert(scatters >= 0 && scatters < static_cast<int>(ScatterMultiplier.size()));
    return ScatterMultiplier[scatters] * stake.totalBet();
}

std::int16_t evaluateBaseGame(const LineTallies& tallies, std::int16_t scatters, Stake stake,
                              std::int32_t& lastwin, LineArray& winline, LineArray& wintype) {
    lastwin = 0;
    winline.fill(0);
    lastwin += scatterPay(scatters, stake);
    return payLines(tallies, stake, BaseSymbolOrder, BasePayingTallies, BaseCodeIndex, lastwin, winline, wintype);
}

std::int16_t evaluateFreeGame(const LineTallies& tallies, Stake stake, std::int32_t& lastwin, LineArray& winline,
                              LineArray& wintype) {
    lastwin = 0;
    winline.fill(0);
    return payLines(tallies, stake, FreeGameSymbolOrder, FreeGameCodes, FreeGameCodeIndex, lastwin, winline, wintype);
}

}  // namespace krovel
