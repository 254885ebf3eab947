#include "evaluation.h"

#include <cassert>

namespace krovel {

namespace {

template <std::size_t N>
constexpr double lowestOf(const std::array<PayingTally, N>& codes) {
    double lowest = codes[0].tally;
    for (const PayingTally& c : codes) lowest = c.tally < lowest ? c.tally : lowest;
    return lowest;
}

// One implementation for both games: they differ only in their tables. Every
// symbol is examined on every line; a line's pays and the games' pays add up.
template <std::size_t N>
std::int16_t payLines(const LineTallies& tallies, Stake stake, const std::array<Symbol, PayingSymbolCount>& order,
                      const std::array<PayingTally, N>& codes, std::int32_t& lastwin, LineArray& winline,
                      LineArray& wintype) {
    assert(stake.lines >= 1 && stake.lines <= LineCount);
    const double lowestCode = lowestOf(codes);  // a smaller tally cannot match: skip the search
    const std::int16_t lines = stake.lines;
    std::int16_t curline = 1;
    for (; curline <= lines; ++curline) {
        for (const Symbol symbol : order) {
            const double value = tallies.of(symbol)[curline];
            if (value < lowestCode) continue;
            for (const PayingTally& code : codes) {
                if (value != code.tally) continue;
                lastwin += pays(symbol, code.column) * std::int32_t{stake.betperline};
                winline[curline] = curline;
                wintype[curline] = code.kind;
                break;
            }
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
    return payLines(tallies, stake, BaseSymbolOrder, BasePayingTallies, lastwin, winline, wintype);
}

std::int16_t evaluateFreeGame(const LineTallies& tallies, Stake stake, std::int32_t& lastwin, LineArray& winline,
                              LineArray& wintype) {
    lastwin = 0;
    winline.fill(0);
    return payLines(tallies, stake, FreeGameSymbolOrder, FreeGameCodes, lastwin, winline, wintype);
}

}  // namespace krovel
