#pragma once
// The enumeration's fast path: the 22 games that share the stops of reels 1 to 4,
// and the fifteen free games of each trigger among them, worked out together.
//
// A line's pay for one symbol depends only on which reels carry that symbol (or the
// wild) on the line: the tally is the sum of those reels' weights. So each reel's
// stop is reduced once to the symbols it carries on every line, and the pay of every
// set of reels is read from a table that the plain evaluation fills. Reels 4 and 5
// carry at most one symbol on a row. The pays of reels 1 to 3 are summed once per
// line, with what reel 5 joining each symbol would add summed per row of reel 5;
// each stop of reel 4 then corrects the one symbol it carries on each line, and each
// stop of reel 5 costs three additions.
//
// The fifteen free games of a trigger keep its stops and move the flying wild
// through the fifteen cells: on each line, the dove on reel d joins the other reels
// that carry a symbol there, and only the lines through the dove's cell can pay. Over
// the fifteen cells every line is crossed once on each reel, so a trigger's free
// games together pay, on each line and for each symbol, the sum over the five reels
// of the dove's pay with the other reels carrying it: one more column of the table.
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

// Per pay line (index line - 1) and paying symbol: the set of reels carrying it.
using CarriedSets = std::array<std::array<std::uint8_t, PayingSymbolCount>, LineCount>;

// What reels 1 to 3 bring together.
struct ReelsShare {
    CarriedSets carried{};
    std::int16_t scatters = 0;
    std::int16_t featuretrigger = 0;
};

// What one symbol's pays on lines add up to, and how many of them pay.
struct LinePays {
    std::int32_t base = 0;     // the base game's line pays
    std::int32_t paying = 0;   // the base game's pays that are not 0
    std::int32_t free = 0;     // the fifteen free games' line pays

    LinePays& operator+=(const LinePays& o) {
        base += o.base;
        paying += o.paying;
        free += o.free;
        return *this;
    }
    LinePays operator-(const LinePays& o) const { return {base - o.base, paying - o.paying, free - o.free}; }
};

// Reels 1 to 3 summed for the sweep over reels 4 and 5.
struct ReelSums {
    // Per row of reel 5: over its played lines, what reels 1 to 3 pay, and what reel 5
    // carrying one symbol there adds (index PayingSymbolCount: reel 5 carries none).
    struct Row {
        LinePays pays;
        std::array<LinePays, PayingSymbolCount + 1> gain{};
    };
    ReelsShare reels;
    std::array<Row, RowCount> rows{};
};

// One combination as the enumeration accounts it.
struct SweptGame {
    std::int32_t lastwin = 0;  // scatter pay and line pays
    std::int32_t scatterWin = 0;
    std::int16_t linePays = 0;  // the (line, symbol) pairs that paid
    std::int16_t scatters = 0;
    std::int16_t featuretrigger = 0;
    std::int32_t freeGamesWin = 0;  // the fifteen free games, for a trigger when the features are played
};

class StopSweep {
public:
    StopSweep(Stake stake, bool withFeatures);

    // The share of reel `reel` (1..3) resting on `stop` added to the reels before it.
    ReelsShare withReel(const ReelsShare& before, int reel, int stop) const;

    ReelSums sumLines(const ReelsShare& reels1to3) const;

    // The 22 combinations of `reels1to3` and reel 4 on `stop4`, by reel 5's stop - 1.
    void sweep(const ReelSums& reels1to3, int stop4, std::array<SweptGame, StopCount>& games) const;

private:
    // A stop of reel 4 or 5: the symbol carried on each row, or PayingSymbolCount.
    struct RowSymbols {
        std::array<std::uint8_t, RowCount> carried{};
        std::int16_t scatters = 0;
        std::int16_t featuretrigger = 0;
    };

    const LinePays& pays(int symbol, int reels) const { return pays_[symbol][reels]; }

    Stake stake_;
    bool withFeatures_;
    std::array<std::array<ReelsShare, StopCount>, 3> firstReels_{};  // reels 1..3, by stop - 1
    std::array<std::array<RowSymbols, StopCount>, 2> lastReels_{};   // reels 4 and 5, by stop - 1
    std::array<std::array<LinePays, ReelSetCount>, PayingSymbolCount> pays_{};
    std::array<std::int32_t, ReelCount + 1> scatterPays_{};  // by the number of wizards
};

}  // namespace krovel
