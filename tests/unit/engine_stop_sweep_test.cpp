// The enumeration's fast path against the plain evaluation: each swept game must be
// the game that the reel-outcome and evaluation cores play on the same stops, and
// each trigger's free-game total the sum of its fifteen replayed free games. In an
// optimised build every combination is compared on 20 lines; the other stakes, and
// every stake under the sanitizers, take a fixed spread of the combinations. Then
// both enumeration paths must give the same figures, to the last credit.

#include <QtTest>

#include <string>
#include <thread>
#include <vector>

#include "machine/engine/core/enumeration.h"
#include "machine/engine/core/game_replay.h"
#include "machine/engine/core/stop_sweep.h"

using namespace krovel;

namespace {

#if defined(NDEBUG) && !defined(KROVEL_SANITIZE_BUILD)
constexpr bool Optimised = true;
#else
constexpr bool Optimised = false;
#endif

constexpr int PrefixCount = StopCount * StopCount * StopCount * StopCount;

struct Comparison {
    std::int64_t games = 0;
    std::int64_t triggers = 0;
    std::int64_t mismatches = 0;
    std::string first;  // the first mismatch found
};

std::string describe(const Stops& stops, const char* what, std::int64_t swept, std::int64_t plain) {
    std::string text = "stops";
    for (auto stop : stops) text += " " + std::to_string(stop);
    return text + ": " + what + " swept " + std::to_string(swept) + ", plain " + std::to_string(plain);
}

void expectSame(Comparison& c, const Stops& stops, const char* what, std::int64_t swept, std::int64_t plain) {
    if (swept == plain) return;
    if (c.mismatches++ == 0) c.first = describe(stops, what, swept, plain);
}

// The plain games on the stops of every `stride`-th prefix of reels 1 to 4 from
// `offset`, with reel 5 on each of its stops.
void comparePrefixes(const StopSweep& sweep, Stake stake, int offset, int stride, Comparison& c) {
    std::array<SweptGame, StopCount> swept{};
    for (int prefix = offset; prefix < PrefixCount; prefix += stride) {
        Stops stops{};
        for (int reel = 1, rest = prefix; reel < ReelCount; ++reel, rest /= StopCount)
            stops[reel - 1] = static_cast<std::int16_t>(rest % StopCount + 1);
        ReelsShare reels;
        for (int reel = 1; reel <= 3; ++reel) reels = sweep.withReel(reels, reel, stops[reel - 1]);
        sweep.sweep(sweep.sumLines(reels), stops[3], swept);
        for (int stop5 = 1; stop5 <= StopCount; ++stop5) {
            stops[ReelCount - 1] = static_cast<std::int16_t>(stop5);
            const SweptGame& s = swept[stop5 - 1];
            const BaseGame plain = playBaseGame(stops, stake);
            int payingLines = 0;
            for (int line = 1; line <= LineCount; ++line) payingLines += plain.winline[line] != 0;
            ++c.games;
            expectSame(c, stops, "lastwin", s.lastwin, plain.lastwin);
            expectSame(c, stops, "scatter pay", s.scatterWin, scatterPay(plain.outcome.scatters, stake));
            expectSame(c, stops, "scatters", s.scatters, plain.outcome.scatters);
            expectSame(c, stops, "featuretrigger", s.featuretrigger, plain.outcome.featuretrigger);
            // At most one symbol pays on a line of a base game: one pay per paying line.
            expectSame(c, stops, "paying lines", s.linePays, payingLines);
            if (plain.outcome.featuretrigger != FeatureTriggered) continue;
            ++c.triggers;
            expectSame(c, stops, "free games", s.freeGamesWin, playFeature(stops, stake).freeGamesWin);
        }
    }
}

// comparePrefixes spread over the hardware threads; the counts added up.
Comparison compareOnThreads(Stake stake, int stride) {
    const StopSweep sweep(stake, true);
    const unsigned threads = std::max(1u, std::thread::hardware_concurrency());
    std::vector<Comparison> parts(threads);
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t)
        pool.emplace_back([&, t] {
            comparePrefixes(sweep, stake, static_cast<int>(t) * stride, static_cast<int>(threads) * stride, parts[t]);
        });
    for (std::thread& thread : pool) thread.join();
    Comparison total;
    for (const Comparison& part : parts) {
        total.games += part.games;
        total.triggers += part.triggers;
        total.mismatches += part.mismatches;
        if (total.first.empty()) total.first = part.first;
    }
    return total;
}

}  // namespace

class EngineStopSweepTest : public QObject {
    Q_OBJECT

private slots:
    void sweptGamesArePlainGames_data() {
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("betperline");
        QTest::addColumn<int>("stride");  // every stride-th prefix of reels 1 to 4
        // Strides prime to 22, so that the spread meets every stop of every reel.
        QTest::newRow("20 lines at 1") << 20 << 1 << (Optimised ? 1 : 101);
        QTest::newRow("1 line at 20") << 1 << 20 << (Optimised ? 7 : 211);
        QTest::newRow("5 lines at 3") << 5 << 3 << (Optimised ? 7 : 211);
        QTest::newRow("10 lines at 2") << 10 << 2 << (Optimised ? 7 : 211);
        QTest::newRow("15 lines at 10") << 15 << 10 << (Optimised ? 7 : 211);
    }

    void sweptGamesArePlainGames() {
        QFETCH(int, lines);
        QFETCH(int, betperline);
        QFETCH(int, stride);
        const Stake stake{static_cast<std::int16_t>(lines), static_cast<std::int16_t>(betperline)};
        const Comparison c = compareOnThreads(stake, stride);
        QVERIFY2(c.mismatches == 0, c.first.c_str());
        QCOMPARE(c.games, std::int64_t{(PrefixCount + stride - 1) / stride} * StopCount);
        QVERIFY(c.triggers > c.games / 20);  // about one game in fifteen triggers
    }

    // Both paths, every figure: the counts, the sums and the highest amounts.
    void bothPathsGiveTheSameFigures_data() {
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("betperline");
        QTest::newRow("20 lines at 1") << 20 << 1;
        if (Optimised) QTest::newRow("5 lines at 20") << 5 << 20;
    }

    void bothPathsGiveTheSameFigures() {
        QFETCH(int, lines);
        QFETCH(int, betperline);
        const Stake stake{static_cast<std::int16_t>(lines), static_cast<std::int16_t>(betperline)};
        const EnumerationFigures swept = enumerateAllStops(stake, true, 0, EnumerationPath::Swept);
        const EnumerationFigures plain = enumerateAllStops(stake, true, 0, EnumerationPath::Replayed);
        QCOMPARE(swept.games, plain.games);
        QCOMPARE(swept.lineWin, plain.lineWin);
        QCOMPARE(swept.scatterWin, plain.scatterWin);
        QCOMPARE(swept.winningGames, plain.winningGames);
        QCOMPARE(swept.unexplainedWins, plain.unexplainedWins);
        QCOMPARE(swept.gamesByScatters, plain.gamesByScatters);
        QCOMPARE(swept.gamesByTrigger, plain.gamesByTrigger);
        QCOMPARE(swept.triggerGamesWin, plain.triggerGamesWin);
        QCOMPARE(swept.freeGamesWin, plain.freeGamesWin);
        QCOMPARE(swept.highestBaseWin, plain.highestBaseWin);
        QCOMPARE(swept.highestFeatureTotal, plain.highestFeatureTotal);
    }
};

QTEST_APPLESS_MAIN(EngineStopSweepTest)
#include "engine_stop_sweep_test.moc"
