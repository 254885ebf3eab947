/*
 * Splits all stop combinations into work items, one per stop pair of reels 1 and 2, which threads
 * take from a shared atomic counter. Each thread owns an enumerator, either the sweeping one or
 * the replaying one, that books every game into its own figures through account, so no figures are
 * shared while threads run. After all threads join, the per-thread figures are merged with
 * operator+=.
 */
#include "enumeration.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <functional>
#include <thread>
#include <vector>

#include "game_replay.h"
#include "reel_outcome.h"
#include "stop_sweep.h"

namespace krovel {

// Counts add and the highest values take the maximum, so thread totals can be merged in any order.
EnumerationFigures& EnumerationFigures::operator+=(const EnumerationFigures& other) {
    games += other.games;
    lineWin += other.lineWin;
    scatterWin += other.scatterWin;
    winningGames += other.winningGames;
    unexplainedWins += other.unexplainedWins;
    for (std::size_t i = 0; i < gamesByScatters.size(); ++i) gamesByScatters[i] += other.gamesByScatters[i];
    for (std::size_t i = 0; i < gamesByTrigger.size(); ++i) gamesByTrigger[i] += other.gamesByTrigger[i];
    triggerGamesWin += other.triggerGamesWin;
    freeGamesWin += other.freeGamesWin;
    highestBaseWin = std::max(highestBaseWin, other.highestBaseWin);
    highestFeatureTotal = std::max(highestFeatureTotal, other.highestFeatureTotal);
    return *this;
}

namespace {

// Books one combination's game, and its free games when it triggers them.
void account(EnumerationFigures& f, std::int32_t lastwin, std::int32_t scatterWin, bool lineWon,
             std::int16_t scatters, std::int16_t featuretrigger, std::int64_t freeGamesWin) {
    ++f.games;
    f.scatterWin += scatterWin;
    // lastwin already includes the scatter pay, so the line part is what remains after subtracting
    // it.
    f.lineWin += lastwin - scatterWin;
    f.highestBaseWin = std::max<std::int64_t>(f.highestBaseWin, lastwin);
    if (lastwin > 0) ++f.winningGames;
    // Counts a game whose win disagrees with what paid, for example lastwin 5 with no paying line
    // and no scatter pay.
    if ((lastwin > 0) != (lineWon || scatterWin > 0)) ++f.unexplainedWins;
    ++f.gamesByScatters[scatters];
    assert(featuretrigger >= 0 && featuretrigger <= FeatureTriggered);
    ++f.gamesByTrigger[featuretrigger];
    // Feature sums are booked only when the features were played, and only for a game whose count
    // reached FeatureTriggered.
    if (f.withFeatures && featuretrigger == FeatureTriggered) {
        f.triggerGamesWin += lastwin;
        f.freeGamesWin += freeGamesWin;
        // The feature total is the trigger game's own win plus its free games, for example 40 +
        // 300 = 340.
        f.highestFeatureTotal = std::max(f.highestFeatureTotal, lastwin + freeGamesWin);
    }
}

// The stake and withFeatures must be set before any game is booked, because account reads
// withFeatures and wagered() needs the stake.
EnumerationFigures emptyFigures(Stake stake, bool withFeatures) {
    EnumerationFigures figures;
    figures.stake = stake;
    figures.withFeatures = withFeatures;
    return figures;
}

// The fast path: the combinations sharing reels 1 to 4 at once, through the stop sweep.
class SweptEnumerator {
public:
    SweptEnumerator(const StopSweep& sweep, Stake stake, bool withFeatures)
        : sweep_(sweep), figures_(emptyFigures(stake, withFeatures)) {}

    // All combinations whose first two reels rest on stop1 and stop2.
    void run(int stop1, int stop2) {
        const ReelsShare reels12 = sweep_.withReel(sweep_.withReel(ReelsShare{}, 1, stop1), 2, stop2);
        for (int stop3 = 1; stop3 <= StopCount; ++stop3) {
            const ReelSums reels123 = sweep_.sumLines(sweep_.withReel(reels12, 3, stop3));
            for (int stop4 = 1; stop4 <= StopCount; ++stop4) {
                // Refills the reused games_ array with one game for each stop of reel 5.
                sweep_.sweep(reels123, stop4, games_);
                for (const SweptGame& g : games_)
                    account(figures_, g.lastwin, g.scatterWin, g.linePays > 0, g.scatters, g.featuretrigger,
                            g.freeGamesWin);
            }
        }
    }

    const EnumerationFigures& figures() const { return figures_; }

private:
    const StopSweep& sweep_;
    EnumerationFigures figures_;
    std::array<SweptGame, StopCount> games_{};
};

// The reference path: every game played through the reel-outcome and evaluation
// cores, and every trigger's fifteen free games replayed.
class ReplayEnumerator {
public:
    ReplayEnumerator(Stake stake, bool withFeatures)
        : stake_(stake), figures_(emptyFigures(stake, withFeatures)) {}

    void run(int stop1, int stop2) {
        Stops stops{static_cast<std::int16_t>(stop1), static_cast<std::int16_t>(stop2), 0, 0, 0};
        // The outcome of reels 1 and 2 is built once and copied for each deeper reel, so a reel's
        // share is not recomputed for every stop of the reels after it.
        const GameOutcome reels12 = withReel(withReel(GameOutcome{}, 1, stops[0]), 2, stops[1]);
        for (stops[2] = 1; stops[2] <= StopCount; ++stops[2]) {
            const GameOutcome reels123 = withReel(reels12, 3, stops[2]);
            for (stops[3] = 1; stops[3] <= StopCount; ++stops[3]) {
                const GameOutcome reels1234 = withReel(reels123, 4, stops[3]);
                for (stops[4] = 1; stops[4] <= StopCount; ++stops[4]) play(stops, withReel(reels1234, 5, stops[4]));
            }
        }
    }

    const EnumerationFigures& figures() const { return figures_; }

private:
    // A reel's share added to a copy of the partial outcome of the reels before it.
    static GameOutcome withReel(const GameOutcome& before, int reel, std::int16_t stop) {
        GameOutcome after = before;
        std::int32_t reeltop = 0;
        applyReel(reel, stop, 0, after.fields(), reeltop);
        return after;
    }

    void play(const Stops& stops, const GameOutcome& game) {
        std::int32_t lastwin = 0;
        evaluateBaseGame(game.tallies, game.scatters, stake_, lastwin, winline_, wintype_);
        bool lineWon = false;
        // A line paid if winline holds its number; evaluateBaseGame zeroes winline first, so
        // earlier games leave no trace.
        for (int line = 1; line <= LineCount; ++line) lineWon = lineWon || winline_[line] != 0;
        std::int64_t freeGamesWin = 0;
        if (figures_.withFeatures && game.featuretrigger == FeatureTriggered)
            freeGamesWin = playFeature(stops, stake_, game.featuretrigger).freeGamesWin;
        // The scatter pay is recomputed from the count, because lastwin holds it merged with the
        // line pays.
        account(figures_, lastwin, scatterPay(game.scatters, stake_), lineWon, game.scatters, game.featuretrigger,
                freeGamesWin);
    }

    Stake stake_;
    EnumerationFigures figures_;
    LineArray winline_{};
    LineArray wintype_{};
};

// Work items: the 484 pairs of stops of reels 1 and 2, taken in turn by the threads.
// Each thread works on its own copy of `first`.
template <typename Enumerator>
EnumerationFigures enumerateOn(const Enumerator& first, unsigned threads) {
    constexpr int WorkItems = StopCount * StopCount;
    std::atomic<int> nextItem{0};
    std::vector<Enumerator> enumerators(threads, first);
    auto work = [&nextItem](Enumerator& enumerator) {
        // Each increment hands out a distinct item, and a thread stops at its first item past the
        // last. Item 25 maps to stops 2 and 4.
        for (int item = nextItem++; item < WorkItems; item = nextItem++)
            enumerator.run(item / StopCount + 1, item % StopCount + 1);
    };
    std::vector<std::thread> pool;
    pool.reserve(threads - 1);
    for (unsigned t = 1; t < threads; ++t) pool.emplace_back(work, std::ref(enumerators[t]));
    work(enumerators[0]);
    // Every thread must join before any figures are read, since each enumerator's figures are
    // written by its own thread.
    for (std::thread& thread : pool) thread.join();

    EnumerationFigures total = enumerators[0].figures();
    for (unsigned t = 1; t < threads; ++t) total += enumerators[t].figures();
    return total;
}

}  // namespace

EnumerationFigures enumerateAllStops(Stake stake, bool withFeatures, unsigned threads, EnumerationPath path) {
    // A count of 0 asks for one thread per hardware thread; hardware_concurrency may itself return
    // 0, hence the fallback to 1.
    if (threads == 0) threads = std::thread::hardware_concurrency();
    if (threads == 0) threads = 1;
    if (path == EnumerationPath::Replayed) return enumerateOn(ReplayEnumerator(stake, withFeatures), threads);
    // The sweep is built once and held by reference in every enumerator copy; it outlives the
    // threads because enumerateOn joins them before returning.
    const StopSweep sweep(stake, withFeatures);
    return enumerateOn(SweptEnumerator(sweep, stake, withFeatures), threads);
}

std::int64_t findHighestGameTotal(std::int16_t lines, unsigned threads) {
    // Enumerates at 1 credit a line with the features played, which gives the per-credit figure
    // that the bounds table holds.
    return enumerateAllStops({lines, 1}, true, threads).highestGameTotal();
}

}  // namespace krovel
