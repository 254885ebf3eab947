#pragma once
// The enumeration's fast path: the 22 games that share the stops of reels 1 to 4,
// and the fifteen free games of each trigger among them, worked out together.
//
// A line's pay for one symbol depends only on which reels carry that symbol (or the
// wild) on the line: the tally is the sum of those reels' weights. So each reel's
// stop is reduced once to the set of symbols it carries on every line, and the pay
// of every set of reels is read from a table built by the plain evaluation itself.
// Reel 5 carries at most one symbol on a row; the pays of the lines through that row
// are summed once per stop of reels 1 to 4, with and without reel 5 joining each
// symbol, and each stop of reel 5 then costs three additions.
//
// The fifteen free games of a trigger keep its stops and move the flying wild
// through the fifteen cells: on each line, the dove on reel d joins the other reels
// that carry a symbol there, and only the lines through the dove's cell can pay. Over
// the fifteen cells every line is crossed once on each reel, so a trigger's free
// games together pay, on each line and for each symbol, the sum over the five reels
// of the dove's pay with the other reels carrying it: one more table of the set.
//
// The machine's games never use this: they play through the reel-outcome and
// evaluation cores. A test holds this against them on every combination.

#include <array>
#include <cstdint>

#include "evaluation.h"
#include "reel_outcome.h"

namespace krovel {

// Sets of reels as bits: bit reel - 1 for reels 1..5.
constexpr int ReelSetCount = 1 << ReelCount;
constexpr std::uint8_t ReelFiveBit = 1 << (ReelCount - 1);

// Per pay line (index line - 1) and paying symbol: the set of reels carrying it.
using CarriedSets = std::array<std::array<std::uint8_t, PayingSymbolCount>, LineCount>;

// What the reels before reel 5 bring together.
struct ReelsShare {
    CarriedSets carried{};
    std::int16_t scatters = 0;
    std::int16_t featuretrigger = 0;
};

// One combination as the enumeration accounts it.
struct SweptGame {
    std::int32_t lastwin = 0;     // scatter pay and line pays
    std::int32_t scatterWin = 0;
    std::int16_t linePays = 0;    // the (line, symbol) pairs that paid
    std::int16_t scatters = 0;
    std::int16_t featuretrigger = 0;
    std::int32_t freeGamesWin = 0;  // the fifteen free games, for a trigger when the features are played
};

class StopSweep {
public:
    StopSweep(Stake stake, bool withFeatures);

    // The share of reel `reel` (1..4) resting on `stop` added to the reels before it.
    ReelsShare withReel(const ReelsShare& before, int reel, int stop) const;

    // The 22 combinations that share `reels1to4`, by reel 5's stop - 1.
    void sweepReelFive(const ReelsShare& reels1to4, std::array<SweptGame, StopCount>& games) const;

private:
    // Pays of one symbol on one line for a set of reels 1..4, without and with reel 5.
    struct SetPays {
        std::array<std::int32_t, 2> base{};    // the base game's line pay
        std::array<std::int16_t, 2> paying{};  // 1 when that pay is not 0
        std::array<std::int32_t, 2> free{};    // the fifteen free games' pay on the line
        // Whether any of these is not 0: [0] the base game's, [1] with the free games'.
        std::array<bool, 2> counts{};
    };
    // Per row of reel 5: the sums over its played lines, and what reel 5 carrying one
    // symbol there adds (index PayingSymbolCount: reel 5 carries none).
    struct RowSums {
        std::int32_t base = 0;
        std::int32_t paying = 0;
        std::int32_t free = 0;
        std::array<std::int32_t, PayingSymbolCount + 1> baseGain{};
        std::array<std::int32_t, PayingSymbolCount + 1> payingGain{};
        std::array<std::int32_t, PayingSymbolCount + 1> freeGain{};
    };
    struct ReelFiveStop {
        std::array<std::uint8_t, RowCount> carried{};  // the symbol carried on each row, or PayingSymbolCount
        std::int16_t scatters = 0;
        std::int16_t featuretrigger = 0;
    };

    RowSums sumRow(const CarriedSets& carried, int row, bool freeGames) const;

    Stake stake_;
    bool withFeatures_;
    std::array<std::array<ReelsShare, StopCount>, ReelCount - 1> reels_{};  // reels 1..4, by stop - 1
    std::array<ReelFiveStop, StopCount> reelFive_{};
    std::array<std::array<SetPays, ReelSetCount / 2>, PayingSymbolCount> pays_{};
};

}  // namespace krovel
