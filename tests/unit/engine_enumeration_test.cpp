// The exhaustive enumeration of all 22^5 stop combinations: its probabilities sum to
// one, no game wins without a paying line or scatter, and its totals equal figures
// worked out independently, reel by reel, from the strips and the pay table. Its
// speed is measured by bench/bench_engine.

#include <QtTest>

#include <vector>

#include "machine/engine/core/enumeration.h"
#include "machine/engine/core/game_bounds.h"
#include "unit/engine_reference.h"

using namespace krovel;

namespace {

constexpr std::int64_t Combinations = std::int64_t{StopCount} * StopCount * StopCount * StopCount * StopCount;

bool showsSymbol(int reel, int stop, int row, Symbol symbol) {
    const Symbol shown = stripAt(reel, stop + row).symbol;
    return shown == symbol || shown == Symbol::SnowGlobe;
}

bool windowShows(int reel, int stop, bool (*test)(StripPosition)) {
    for (int row = 0; row < RowCount; ++row)
        if (test(stripAt(reel, stop + row))) return true;
    return false;
}

std::vector<int> stopsWhere(int reel, bool (*test)(StripPosition)) {
    std::vector<int> stops;
    for (int stop = 1; stop <= StopCount; ++stop)
        if (windowShows(reel, stop, test)) stops.push_back(stop);
    return stops;
}

bool isWizard(StripPosition p) { return p.symbol == Symbol::Wizard; }
bool isGlobe(StripPosition p) { return p.symbol == Symbol::SnowGlobe; }
bool isDove(StripPosition p) { return p.dove; }

std::vector<int> allStops() { return stopsWhere(1, [](StripPosition) { return true; }); }

// The stops each reel may rest on: all 22, or for the free games the trigger stops.
using StopSets = std::array<std::vector<int>, ReelCount + 1>;

// Total pay of `symbol` on `line` over every combination of the stop sets: the reels
// are independent, so each of the 32 patterns of carrying reels occurs in the product
// of its reels' counts of stops that carry (or do not carry) the symbol.
std::int64_t linePayOverAllStops(const StopSets& sets, int line, Symbol symbol, int wildCell, int betperline) {
    const int wildReel = wildCell == 0 ? 0 : reelOfCell(wildCell);
    if (wildReel != 0 && lineRow(line, wildReel) != rowOfCell(wildCell)) return 0;
    std::array<std::int64_t, ReelCount + 1> carrying{};
    for (int reel = 1; reel <= ReelCount; ++reel) {
        for (int stop : sets[reel])
            carrying[reel] += reel == wildReel || showsSymbol(reel, stop, lineRow(line, reel), symbol);
    }
    std::int64_t total = 0;
    for (int pattern = 0; pattern < (1 << ReelCount); ++pattern) {
        reference::Matches matches{};
        std::int64_t games = 1;
        for (int reel = 1; reel <= ReelCount; ++reel) {
            matches[reel] = pattern & (1 << (reel - 1));
            games *= matches[reel] ? carrying[reel] : std::int64_t(sets[reel].size()) - carrying[reel];
        }
        total += games * reference::payOf(symbol, reference::kindOf(matches, wildReel));
    }
    return total * betperline;
}

std::int64_t linePayOverAllStops(const StopSets& sets, Stake stake, int wildCell) {
    std::int64_t total = 0;
    for (int line = 1; line <= stake.lines; ++line)
        for (Symbol symbol : PayingSymbols) total += linePayOverAllStops(sets, line, symbol, wildCell, stake.betperline);
    return total;
}

StopSets everyStop() {
    StopSets sets;
    for (int reel = 1; reel <= ReelCount; ++reel) sets[reel] = allStops();
    return sets;
}

}  // namespace

// A second enumeration costs seconds only in an optimised build without sanitizers.
#if defined(NDEBUG) && !defined(KROVEL_SANITIZE_BUILD)
constexpr bool Optimised = true;
#else
constexpr bool Optimised = false;
#endif

class EngineEnumerationTest : public QObject {
    Q_OBJECT

    EnumerationFigures features_;            // 10 lines at 2 a line, with every trigger's fifteen free games
    std::vector<EnumerationFigures> runs_;  // that run, and when optimised the base game on 20 lines at 1

private slots:
    void initTestCase() {
        features_ = enumerateAllStops({10, 2}, true);
        runs_.push_back(features_);
        if (Optimised) runs_.push_back(enumerateAllStops({20, 1}, false));
    }

    void probabilitiesSumToOne() {
        for (const EnumerationFigures& f : runs_) {
            QCOMPARE(f.games, Combinations);
            std::int64_t byScatters = 0, byTrigger = 0;
            for (auto n : f.gamesByScatters) byScatters += n;
            for (auto n : f.gamesByTrigger) byTrigger += n;
            QCOMPARE(byScatters, Combinations);
            QCOMPARE(byTrigger, Combinations);
            QVERIFY(f.winningGames > 0 && f.winningGames < f.games);
        }
    }

    void noWinWithoutPayingSet() {
        for (const EnumerationFigures& run : runs_) QCOMPARE(run.unexplainedWins, std::int64_t{0});
    }

    // The number of wizards: the product of the reels' chances, one wizard at most per reel.
    void scattersExact() {
        std::vector<std::int64_t> games{1};
        for (int reel = 1; reel <= ReelCount; ++reel) {
            const std::int64_t with = stopsWhere(reel, isWizard).size();
            std::vector<std::int64_t> next(games.size() + 1, 0);
            for (std::size_t k = 0; k < games.size(); ++k) {
                next[k] += games[k] * (StopCount - with);
                next[k + 1] += games[k] * with;
            }
            games = next;
        }
        for (const EnumerationFigures& run : runs_) {
            std::int64_t scatterWin = 0;
            for (int k = 0; k <= ReelCount; ++k) {
                QCOMPARE(run.gamesByScatters[k], games[k]);
                scatterWin += games[k] * ScatterMultiplier[k] * run.stake.totalBet();
            }
            QCOMPARE(run.scatterWin, scatterWin);
        }
    }

    void triggersExact() {
        const std::int64_t globe = stopsWhere(1, isGlobe).size();
        const std::int64_t dove = stopsWhere(5, isDove).size();
        const std::int64_t middle = Combinations / (StopCount * StopCount);
        const auto& byTrigger = features_.gamesByTrigger;
        QCOMPARE(byTrigger[2], globe * dove * middle);
        QCOMPARE(byTrigger[1], (globe * (StopCount - dove) + (StopCount - globe) * dove) * middle);
    }

    void lineWinExact() {
        for (const EnumerationFigures& run : runs_)
            QCOMPARE(run.lineWin, linePayOverAllStops(everyStop(), run.stake, 0));
    }

    // Over every trigger combination (the globe on reel 1, a dove mark on reel 5) the
    // fifteen free games, with the flying wild in cells 1 to 15.
    void freeGamesWinExact() {
        StopSets triggers = everyStop();
        triggers[1] = stopsWhere(1, isGlobe);
        triggers[5] = stopsWhere(5, isDove);
        std::int64_t expected = 0;
        for (int cell = 1; cell <= FreeGameCount; ++cell)
            expected += linePayOverAllStops(triggers, features_.stake, cell);
        QCOMPARE(features_.freeGamesWin, expected);
        QVERIFY(features_.returnWithFeatures() > features_.returnToPlayer());
    }

    // The best game at 2 a line brings twice the table's figure at 1 a line: every
    // amount scales with the bet per line.
    void highestGameScalesWithTheBet() {
        const EnumerationFigures& f = features_;
        QCOMPARE(f.highestGameTotal(), highestGameTotal(f.stake.lines, f.stake.betperline));
        QVERIFY(f.highestBaseWin > 0 && f.highestFeatureTotal > 0);
    }
};

QTEST_APPLESS_MAIN(EngineEnumerationTest)
#include "engine_enumeration_test.moc"
