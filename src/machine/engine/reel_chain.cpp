// The reel chain: ReelResult1 to ReelResult5, one per reel, each deciding its
// reel's stop and adding its share of the game to the line tallies, then
// calling the next. Reel 1 first clears what the previous game left on the
// screen; reel 5 hands the finished outcome to the settlement (a paid game)
// or, after a pause, to the free-game evaluation.

#include "machine/engine/core/reel_outcome.h"
#include "machine/engine/core/reel_random.h"
#include "machine/main_window.h"
#include "platform/clock.h"

namespace krovel {

namespace {

// The pause before a free game is evaluated.
constexpr int FreeGameEvaluationPauseMs = 2000;

// The bare cell background among the scatter frames.
constexpr int BareCellPicture = 15;

// The links of the chain, by reel.
constexpr std::array<void (krovel::*)(), ReelCount + 1> ChainLink = {
    nullptr, &krovel::ReelResult1, &krovel::ReelResult2, &krovel::ReelResult3, &krovel::ReelResult4,
    &krovel::ReelResult5,
};

// One random source for the whole program, reseeded from the clock before every draw.
ReelRandom& reelRandom() {
    static ReelRandom random;
    return random;
}

// The stops a test fixed for the paid game being drawn; 0 draws at random.
std::array<int, ReelCount + 1> forcedStops{};

}  // namespace

void krovel::ReelResult1() { ReelResult(1); }
void krovel::ReelResult2() { ReelResult(2); }
void krovel::ReelResult3() { ReelResult(3); }
void krovel::ReelResult4() { ReelResult(4); }
void krovel::ReelResult5() { ReelResult(5); }

void krovel::ReelResult(int r) {
    if (r == 1) {
        // The per-game reset, in free games too.
        doublebutton->setEnabled(false);
        SSPanel1->hide();
        Timer1->setEnabled(false);
        Timer2->setEnabled(false);
        Timer4->setEnabled(false);
        ReelOutcome{s.tallies, s.scatters, s.scattercell, s.dovepos, s.featuretrigger}.clear();
        for (s.flashcount = 1; s.flashcount <= CellCount; ++s.flashcount) {
            flasher[s.flashcount]->hide();
            flasher[s.flashcount]->setPixmap(ImageList1[BareCellPicture]);
        }
        for (s.curline = 1; s.curline <= LineCount; ++s.curline) l[s.curline]->show();
        s.flashon = LineCount + 1;
        for (int i = 1; i <= 6; ++i) setLineShapeVisible(i, false);
        hideLamps();
        platform::doEvents();

        if (s.dovecell == 0) forcedStops = takeForcedStops();
    }

    if (s.dovecell == 0) {
        const int forced = forcedStops[r];
        s.stop[r] = static_cast<std::int16_t>(
            forced != 0 ? forced
                        : reelRandom().drawOneTo(StopCount, static_cast<std::uint64_t>(platform::clock().reading())));
    }
    applyReel(r, s.stop[r], s.dovecell, ReelOutcome{s.tallies, s.scatters, s.scattercell, s.dovepos, s.featuretrigger},
              s.reeltop[r]);

    if (r < ReelCount) {
        (this->*ChainLink[r + 1])();
    } else if (s.dovecell == 0) {
        SettleGame();
    } else {
        platform::pause(FreeGameEvaluationPauseMs);
        walk();
    }
}

}  // namespace krovel
