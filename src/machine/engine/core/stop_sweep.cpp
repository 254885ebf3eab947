/*
 * The constructor reduces every stop of every reel and fills a pay table over the 32 reel sets;
 * afterwards the tables are only read. withReel folds reels 1 to 3 in order into an empty
 * ReelsShare. sumLines condenses that fold per row of reel 5. sweep applies one stop of reel 4 and
 * yields all 22 reel-5 games, so one ReelSums serves every stop of reel 4.
 */
#include "stop_sweep.h"

#include <cassert>

namespace krovel {

namespace {

// Bits of reels 4 and 5, used to add those reels to a set formed from reels 1 to 3.
constexpr int ReelFourBit = 1 << 3;
constexpr int ReelFiveBit = 1 << 4;
// Marks a row carrying no paying symbol. It equals the extra last index of ReelSums::Row::gain,
// which neither sumLines nor sweep ever writes, so such a row adds zero.
constexpr std::uint8_t NoSymbol = PayingSymbolCount;

// What one reel resting on `stop` writes into a cleared paid game.
GameOutcome oneReel(int reel, int stop) {
    GameOutcome outcome;
    std::int32_t reeltop = 0;
    // dovecell 0 takes the stop case; the picture target is discarded.
    applyReel(reel, static_cast<std::int16_t>(stop), 0, outcome.fields(), reeltop);
    return outcome;
}

// Whether the reel's share put a weight into `symbol`'s tally on `line`.
bool carries(const GameOutcome& reel, Symbol symbol, int line) { return reel.tallies.of(symbol)[line] != 0; }

// The tally of a set of reels: the sum of their weights.
double weightOf(int reels) {
    double sum = 0;
    for (int reel = 1; reel <= ReelCount; ++reel)
        if (reels & (1 << (reel - 1))) sum += ReelTable[reel - 1].weight;
    return sum;
}

// The pay of one tally of `symbol` on one line, by the plain evaluation of that line.
template <typename Evaluate>
std::int32_t payOfTally(Symbol symbol, double tally, Evaluate evaluate) {
    LineTallies tallies;
    tallies.of(symbol)[1] = tally;
    LineArray winline{};
    LineArray wintype{};
    std::int32_t lastwin = 0;
    evaluate(tallies, lastwin, winline, wintype);
    return lastwin;
}

}  // namespace

StopSweep::StopSweep(Stake stake, bool withFeatures) : stake_(stake), withFeatures_(withFeatures) {
    for (int reel = 1; reel <= ReelCount; ++reel) {
        for (int stop = 1; stop <= StopCount; ++stop) {
            const GameOutcome outcome = oneReel(reel, stop);
            if (reel <= 3) {
                ReelsShare& share = firstReels_[reel - 1][stop - 1];
                for (int line = 1; line <= LineCount; ++line)
                    for (Symbol symbol : PayingSymbols)
                        if (carries(outcome, symbol, line)) share.carried[line - 1][index(symbol)] = 1 << (reel - 1);
                share.scatters = outcome.scatters;
                share.featuretrigger = outcome.featuretrigger;
                continue;
            }
            RowSymbols& rows = lastReels_[reel - 4][stop - 1];
            for (int row = 0; row < RowCount; ++row) {
                rows.carried[row] = NoSymbol;
                // The first line through the row is enough: a shown symbol adds to its tally on
                // every line through that row.
                const int line = RowTables[reel - 1][row].lines[0];
                for (Symbol symbol : PayingSymbols) {
                    if (!carries(outcome, symbol, line)) continue;
                    assert(rows.carried[row] == NoSymbol);  // one symbol a row: the wild stands on reel 1 only
                    rows.carried[row] = static_cast<std::uint8_t>(index(symbol));
                }
            }
            rows.scatters = outcome.scatters;
            rows.featuretrigger = outcome.featuretrigger;
        }
    }

    for (int scatters = 0; scatters <= ReelCount; ++scatters)
        scatterPays_[scatters] = scatterPay(static_cast<std::int16_t>(scatters), stake);

    const Stake oneLine{1, stake.betperline};
    const auto baseGame = [oneLine](const LineTallies& t, std::int32_t& lastwin, LineArray& winline,
                                    LineArray& wintype) { evaluateBaseGame(t, 0, oneLine, lastwin, winline, wintype); };
    const auto freeGame = [oneLine](const LineTallies& t, std::int32_t& lastwin, LineArray& winline,
                                    LineArray& wintype) { evaluateFreeGame(t, oneLine, lastwin, winline, wintype); };
    for (Symbol symbol : PayingSymbols) {
        for (int reels = 0; reels < ReelSetCount; ++reels) {
            LinePays& p = pays_[index(symbol)][reels];
            p.base = payOfTally(symbol, weightOf(reels), baseGame);
            p.paying = p.base != 0;
            // The free column stays 0 without features. With the dove on reel d, d's own weight
            // leaves the set and its flying-wild weight enters. For {1, 2, 5}, d = 5 gives 122.125
            // + 8 + 7 = 137.125, and d = 3 gives 107.25 + 35 = 142.25.
            for (int dove = 1; dove <= ReelCount && withFeatures; ++dove) {
                const double tally = ReelTable[dove - 1].flyingWildWeight + weightOf(reels & ~(1 << (dove - 1)));
                p.free += payOfTally(symbol, tally, freeGame);
            }
        }
    }
}

ReelsShare StopSweep::withReel(const ReelsShare& before, int reel, int stop) const {
    assert(reel >= 1 && reel <= 3 && stop >= 1 && stop <= StopCount);
    const ReelsShare& share = firstReels_[reel - 1][stop - 1];
    ReelsShare after = before;
    for (int line = 0; line < LineCount; ++line)
        for (int symbol = 0; symbol < PayingSymbolCount; ++symbol) after.carried[line][symbol] |= share.carried[line][symbol];
    after.scatters = static_cast<std::int16_t>(after.scatters + share.scatters);
    // Reel 1 sets the count and the reels after it add to it: from a cleared game, a sum.
    after.featuretrigger = static_cast<std::int16_t>(after.featuretrigger + share.featuretrigger);
    return after;
}

ReelSums StopSweep::sumLines(const ReelsShare& reels1to3) const {
    ReelSums sums;
    sums.reels = reels1to3;
    for (int line = 1; line <= stake_.lines; ++line) {
        // All played lines through one row of reel 5 share an entry. Reel 5 carries at most one
        // symbol on that row, so only that symbol's summed gain applies.
        ReelSums::Row& row = sums.rows[lineRow(line, 5)];
        for (int symbol = 0; symbol < PayingSymbolCount; ++symbol) {
            const int reels = reels1to3.carried[line - 1][symbol];
            row.pays += pays(symbol, reels);
            row.gain[symbol] += pays(symbol, reels | ReelFiveBit) - pays(symbol, reels);
        }
    }
    return sums;
}

void StopSweep::sweep(const ReelSums& reels1to3, int stop4, std::array<SweptGame, StopCount>& games) const {
    assert(stop4 >= 1 && stop4 <= StopCount);
    const RowSymbols& four = lastReels_[0][stop4 - 1];
    const std::int16_t scatters = static_cast<std::int16_t>(reels1to3.reels.scatters + four.scatters);
    const std::int16_t featuretrigger = static_cast<std::int16_t>(reels1to3.reels.featuretrigger + four.featuretrigger);

    // Reel 4 joins the one symbol it carries on each line: its pay changes, and so
    // does what reel 5 joining that symbol would add.
    std::array<ReelSums::Row, RowCount> rows = reels1to3.rows;
    // Only lines where reel 4 carries a symbol change; lines where it carries none keep the values
    // from sumLines.
    for (int line = 1; line <= stake_.lines; ++line) {
        const int symbol = four.carried[lineRow(line, 4)];
        if (symbol == NoSymbol) continue;
        const int reels = reels1to3.reels.carried[line - 1][symbol];
        const LinePays& without = pays(symbol, reels);
        const LinePays& with4 = pays(symbol, reels | ReelFourBit);
        ReelSums::Row& row = rows[lineRow(line, 5)];
        row.pays += with4 - without;
        // Afterwards gain[symbol] holds pay(set + 4 + 5) - pay(set + 4) instead of pay(set + 5) -
        // pay(set). For example, for a set {1, 2} it becomes what reel 5 adds to {1, 2, 4}.
        row.gain[symbol] += (pays(symbol, reels | ReelFourBit | ReelFiveBit) - with4) -
                            (pays(symbol, reels | ReelFiveBit) - without);
    }

    for (int stop = 0; stop < StopCount; ++stop) {
        const RowSymbols& five = lastReels_[1][stop];
        LinePays total;
        for (int row = 0; row < RowCount; ++row) {
            total += rows[row].pays;
            total += rows[row].gain[five.carried[row]];
        }
        SweptGame& game = games[stop];
        game.scatters = static_cast<std::int16_t>(scatters + five.scatters);
        game.featuretrigger = static_cast<std::int16_t>(featuretrigger + five.featuretrigger);
        assert(game.scatters >= 0 && game.scatters <= ReelCount);
        game.scatterWin = scatterPays_[game.scatters];
        // lastwin takes only the base-game line pays. The free column is reported apart, and only
        // for a game whose count equals FeatureTriggered.
        game.lastwin = game.scatterWin + total.base;
        game.linePays = static_cast<std::int16_t>(total.paying);
        game.freeGamesWin = withFeatures_ && game.featuretrigger == FeatureTriggered ? total.free : 0;
    }
}

}  // namespace krovel
