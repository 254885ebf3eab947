// Benchmarks of the game math: one base game's outcome and settlement, and the
// enumeration of all 22^5 stop combinations, swept and replayed.

#include <benchmark/benchmark.h>

#include <vector>

#include "machine/engine/core/enumeration.h"
#include "machine/engine/core/evaluation.h"
#include "machine/engine/core/reel_outcome.h"
#include "machine/engine/core/reel_random.h"
#include "machine/engine/core/settlement_math.h"

namespace {

using namespace krovel;

// One paid game on 20 lines: the five reels' shares, the evaluation and the regulation.
void BM_OneGame(benchmark::State& state) {
    ReelRandom random(1);
    std::vector<std::array<std::int16_t, ReelCount>> stops(4096);
    for (auto& game : stops)
        for (auto& stop : game) stop = static_cast<std::int16_t>(random.drawOneTo(StopCount, 0));

    const Stake stake{LineCount, 1};
    GameOutcome outcome;
    LineArray winline{};
    LineArray wintype{};
    std::int32_t reeltop[ReelCount + 1] = {};
    std::int32_t totalWon = 0;
    std::int32_t totalWagered = 0;
    std::size_t next = 0;
    for (auto _ : state) {
        const auto& game = stops[next++ % stops.size()];
        outcome.featuretrigger = 0;  // a paid game starts with no trigger
        const ReelOutcome fields = outcome.fields();
        fields.clear();
        for (int reel = 1; reel <= ReelCount; ++reel) applyReel(reel, game[reel - 1], 0, fields, reeltop[reel]);
        std::int32_t lastwin = 0;
        evaluateBaseGame(outcome.tallies, outcome.scatters, stake, lastwin, winline, wintype);
        totalWon += lastwin;
        totalWagered += stake.totalBet();
        const Regulation regulation = regulate(outcome.featuretrigger, stake.betperline, totalWon, totalWagered);
        benchmark::DoNotOptimize(regulation);
        if (totalWagered > 1'000'000'000) totalWon = totalWagered = 0;  // stay inside 32 bits
    }
}
BENCHMARK(BM_OneGame);

// Every combination of stops on 20 lines; the argument is the number of threads (0: all).
void BM_Enumeration(benchmark::State& state) {
    for (auto _ : state) {
        const EnumerationFigures figures =
            enumerateAllStops(Stake{LineCount, 1}, false, static_cast<unsigned>(state.range(0)));
        benchmark::DoNotOptimize(figures.lineWin);
    }
}
BENCHMARK(BM_Enumeration)->Arg(0)->Arg(2)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// As krovel_math prints it: every combination and every trigger's fifteen free games on
// 20 lines, on one thread. Arguments: 0 for the swept path, 1 for the replayed path,
// the plain evaluation of every game that the swept one is measured against.
void BM_EnumerationWithFeatures(benchmark::State& state) {
    const EnumerationPath path = state.range(0) == 0 ? EnumerationPath::Swept : EnumerationPath::Replayed;
    for (auto _ : state) {
        const EnumerationFigures figures = enumerateAllStops(Stake{LineCount, 1}, true, 1, path);
        benchmark::DoNotOptimize(figures.freeGamesWin);
    }
}
BENCHMARK(BM_EnumerationWithFeatures)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
