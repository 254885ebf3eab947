#include "stop_sweep.h"

#include <cassert>

namespace krovel {

namespace {

// What one reel resting on `stop` writes into a cleared paid game.
GameOutcome oneReel(int reel, int stop) {
    GameOutcome outcome;
    std::int32_t reeltop = 0;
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
    for (int reel = 1; reel < ReelCount; ++reel) {
        for (int stop = 1; stop <= StopCount; ++stop) {
            const GameOutcome outcome = oneReel(reel, stop);
            ReelsShare& share = reels_[reel - 1][stop - 1];
            for (int line = 1; line <= LineCount; ++line)
                for (Symbol symbol : PayingSymbols)
                    if (carries(outcome, symbol, line)) share.carried[line - 1][index(symbol)] = 1 << (reel - 1);
            share.scatters = outcome.scatters;
            share.featuretrigger = outcome.featuretrigger;
        }
    }
    for (int stop = 1; stop <= StopCount; ++stop) {
        const GameOutcome outcome = oneReel(ReelCount, stop);
        ReelFiveStop& five = reelFive_[stop - 1];
        for (int row = 0; row < RowCount; ++row) {
            five.carried[row] = PayingSymbolCount;
            const int line = RowTables[ReelCount - 1][row].lines[0];
            for (Symbol symbol : PayingSymbols) {
                if (!carries(outcome, symbol, line)) continue;
                assert(five.carried[row] == PayingSymbolCount);  // one symbol a row: no wild on reel 5
                five.carried[row] = static_cast<std::uint8_t>(index(symbol));
            }
        }
        five.scatters = outcome.scatters;
        five.featuretrigger = outcome.featuretrigger;
    }

    const Stake oneLine{1, stake.betperline};
    const auto baseGame = [oneLine](const LineTallies& t, std::int32_t& lastwin, LineArray& winline,
                                    LineArray& wintype) { evaluateBaseGame(t, 0, oneLine, lastwin, winline, wintype); };
    const auto freeGame = [oneLine](const LineTallies& t, std::int32_t& lastwin, LineArray& winline,
                                    LineArray& wintype) { evaluateFreeGame(t, oneLine, lastwin, winline, wintype); };
    for (Symbol symbol : PayingSymbols) {
        for (int reels = 0; reels < ReelSetCount / 2; ++reels) {
            SetPays& pays = pays_[index(symbol)][reels];
            for (int withFive = 0; withFive < 2; ++withFive) {
                const int set = reels | (withFive ? ReelFiveBit : 0);
                pays.base[withFive] = payOfTally(symbol, weightOf(set), baseGame);
                pays.paying[withFive] = pays.base[withFive] != 0;
                for (int dove = 1; dove <= ReelCount; ++dove) {
                    const double tally = ReelTable[dove - 1].flyingWildWeight + weightOf(set & ~(1 << (dove - 1)));
                    pays.free[withFive] += payOfTally(symbol, tally, freeGame);
                }
            }
            pays.counts[0] = pays.base[0] != 0 || pays.base[1] != 0;
            pays.counts[1] = pays.counts[0] || pays.free[0] != 0 || pays.free[1] != 0;
        }
    }
}

ReelsShare StopSweep::withReel(const ReelsShare& before, int reel, int stop) const {
    assert(reel >= 1 && reel < ReelCount && stop >= 1 && stop <= StopCount);
    const ReelsShare& share = reels_[reel - 1][stop - 1];
    ReelsShare after = before;
    for (int line = 0; line < LineCount; ++line)
        for (int symbol = 0; symbol < PayingSymbolCount; ++symbol) after.carried[line][symbol] |= share.carried[line][symbol];
    after.scatters = static_cast<std::int16_t>(after.scatters + share.scatters);
    // Reel 1 sets the count and the reels after it add to it: from a cleared game, a sum.
    after.featuretrigger = static_cast<std::int16_t>(after.featuretrigger + share.featuretrigger);
    return after;
}

StopSweep::RowSums StopSweep::sumRow(const CarriedSets& carried, int row, bool freeGames) const {
    RowSums sums;
    const RowLines& lines = RowTables[ReelCount - 1][row];
    for (int i = 0; i < lines.count; ++i) {
        const int line = lines.lines[i];
        if (line > stake_.lines) continue;
        for (int symbol = 0; symbol < PayingSymbolCount; ++symbol) {
            const SetPays& pays = pays_[symbol][carried[line - 1][symbol]];
            if (!pays.counts[freeGames]) continue;  // most sets pay nothing either way
            sums.base += pays.base[0];
            sums.baseGain[symbol] += pays.base[1] - pays.base[0];
            sums.paying += pays.paying[0];
            sums.payingGain[symbol] += pays.paying[1] - pays.paying[0];
            if (!freeGames) continue;
            sums.free += pays.free[0];
            sums.freeGain[symbol] += pays.free[1] - pays.free[0];
        }
    }
    return sums;
}

void StopSweep::sweepReelFive(const ReelsShare& reels1to4, std::array<SweptGame, StopCount>& games) const {
    bool anyTrigger = false;
    for (const ReelFiveStop& five : reelFive_)
        anyTrigger = anyTrigger || reels1to4.featuretrigger + five.featuretrigger == FeatureTriggered;
    const bool freeGames = withFeatures_ && anyTrigger;

    std::array<RowSums, RowCount> rows;
    for (int row = 0; row < RowCount; ++row) rows[row] = sumRow(reels1to4.carried, row, freeGames);

    for (int stop = 0; stop < StopCount; ++stop) {
        const ReelFiveStop& five = reelFive_[stop];
        SweptGame& game = games[stop];
        std::int32_t lineWin = 0;
        std::int32_t linePays = 0;
        std::int32_t freeWin = 0;
        for (int row = 0; row < RowCount; ++row) {
            const RowSums& sums = rows[row];
            const std::uint8_t symbol = five.carried[row];
            lineWin += sums.base + sums.baseGain[symbol];
            linePays += sums.paying + sums.payingGain[symbol];
            freeWin += sums.free + sums.freeGain[symbol];
        }
        game.scatters = static_cast<std::int16_t>(reels1to4.scatters + five.scatters);
        game.featuretrigger = static_cast<std::int16_t>(reels1to4.featuretrigger + five.featuretrigger);
        game.scatterWin = scatterPay(game.scatters, stake_);
        game.lastwin = game.scatterWin + lineWin;
        game.linePays = static_cast<std::int16_t>(linePays);
        game.freeGamesWin = freeGames && game.featuretrigger == FeatureTriggered ? freeWin : 0;
    }
}

}  // namespace krovel
