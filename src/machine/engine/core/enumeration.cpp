#include "enumeration.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <functional>
#include <thread>
#include <vector>

#include "game_replay.h"
#include "reel_outcome.h"

namespace krovel {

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

// A reel's share added to a copy of the partial outcome of the reels before it.
GameOutcome withReel(const GameOutcome& before, int reel, std::int16_t stop) {
    GameOutcome after = before;
    std::int32_t reeltop = 0;
    applyReel(reel, stop, 0, after.fields(), reeltop);
    return after;
}

class Enumerator {
public:
    Enumerator(Stake stake, bool withFeatures) : stake_(stake) {
        figures_.stake = stake;
        figures_.withFeatures = withFeatures;
    }

    // All combinations whose first two reels rest on stop1 and stop2.
    void run(std::int16_t stop1, std::int16_t stop2) {
        Stops stops{stop1, stop2, 0, 0, 0};
        const GameOutcome reels12 = withReel(withReel(GameOutcome{}, 1, stop1), 2, stop2);
        for (stops[2] = 1; stops[2] <= StopCount; ++stops[2]) {
            const GameOutcome reels123 = withReel(reels12, 3, stops[2]);
            for (stops[3] = 1; stops[3] <= StopCount; ++stops[3]) {
                const GameOutcome reels1234 = withReel(reels123, 4, stops[3]);
                for (stops[4] = 1; stops[4] <= StopCount; ++stops[4]) account(stops, withReel(reels1234, 5, stops[4]));
            }
        }
    }

    const EnumerationFigures& figures() const { return figures_; }

private:
    void account(const Stops& stops, const GameOutcome& game) {
        std::int32_t lastwin = 0;
        evaluateBaseGame(game.tallies, game.scatters, stake_, lastwin, winline_, wintype_);
        const std::int32_t scatterWin = scatterPay(game.scatters, stake_);
        bool lineWon = false;
        for (int line = 1; line <= LineCount; ++line) lineWon = lineWon || winline_[line] != 0;

        EnumerationFigures& f = figures_;
        ++f.games;
        f.scatterWin += scatterWin;
        f.lineWin += lastwin - scatterWin;
        f.highestBaseWin = std::max<std::int64_t>(f.highestBaseWin, lastwin);
        if (lastwin > 0) ++f.winningGames;
        if ((lastwin > 0) != (lineWon || scatterWin > 0)) ++f.unexplainedWins;
        ++f.gamesByScatters[game.scatters];
        assert(game.featuretrigger >= 0 && game.featuretrigger <= FeatureTriggered);
        ++f.gamesByTrigger[game.featuretrigger];
        if (f.withFeatures && game.featuretrigger == FeatureTriggered) {
            const std::int64_t freeGamesWin = playFeature(stops, stake_, game.featuretrigger).freeGamesWin;
            f.triggerGamesWin += lastwin;
            f.freeGamesWin += freeGamesWin;
            f.highestFeatureTotal = std::max(f.highestFeatureTotal, lastwin + freeGamesWin);
        }
    }

    Stake stake_;
    EnumerationFigures figures_;
    LineArray winline_{};
    LineArray wintype_{};
};

}  // namespace

EnumerationFigures enumerateAllStops(Stake stake, bool withFeatures, unsigned threads) {
    if (threads == 0) threads = std::thread::hardware_concurrency();
    if (threads == 0) threads = 1;

    // Work items: the 484 pairs of stops of reels 1 and 2, taken in turn by the threads.
    constexpr int WorkItems = StopCount * StopCount;
    std::atomic<int> nextItem{0};
    std::vector<Enumerator> enumerators(threads, Enumerator(stake, withFeatures));
    auto work = [&nextItem](Enumerator& enumerator) {
        for (int item = nextItem++; item < WorkItems; item = nextItem++)
            enumerator.run(static_cast<std::int16_t>(item / StopCount + 1),
                           static_cast<std::int16_t>(item % StopCount + 1));
    };
    std::vector<std::thread> pool;
    pool.reserve(threads - 1);
    for (unsigned t = 1; t < threads; ++t) pool.emplace_back(work, std::ref(enumerators[t]));
    work(enumerators[0]);
    for (std::thread& thread : pool) thread.join();

    EnumerationFigures total = enumerators[0].figures();
    for (unsigned t = 1; t < threads; ++t) total += enumerators[t].figures();
    return total;
}

std::int64_t findHighestGameTotal(std::int16_t lines, unsigned threads) {
    return enumerateAllStops({lines, 1}, true, threads).highestGameTotal();
}

}  // namespace krovel
