// The settlement of a base game, first stage: the win of the game, the booking
// of bet, win and statistics, and the payback regulation, which voids a game
// that triggered the free games while the player's payback is too high and
// plays a new game in its place. The second stage, the reel-stop animation
// and the hand-over, is reelStopStage().

#include "machine/credit.h"
#include "machine/engine/core/evaluation.h"
#include "machine/engine/core/reel_outcome.h"
#include "machine/engine/core/settlement_math.h"
#include "machine/engine/meter_limit.h"
#include "machine/main_window.h"
#include "platform/clock.h"

namespace krovel {

namespace {
// The pause after the bet has left the credit meter.
constexpr int BookingPauseMs = 100;
}  // namespace

void krovel::SettleGame() {
    const Stake stake{s.lines, s.betperline};
    const std::int32_t totalBet = stake.totalBet();

    s.curline = evaluateBaseGame(s.tallies, s.scatters, stake, s.lastwin, s.winline, s.wintype);

    // The play click made sure that the bet and any win fit the meters.
    s.totalWon += s.lastwin;
    s.totalWagered += totalBet;
    s.gamesPlayed += 1;
    s.bank -= totalBet;
    s.baseWinPending = true;  // until the win reaches the credit or the feature total
    // The regulation's verdict depends only on the booking: it is read now,
    // so that a game that stands is on disk before anything of it is shown.
    const bool voided = regulate(s.featuretrigger, s.betperline, s.totalWon, s.totalWagered).voids;
    if (!voided) {
        // From here the feature belongs to this game's player until it is paid.
        if (s.featuretrigger == FeatureTriggered) s.featurePending = true;
        keepRecordCurrent();
    }
    ShowCredit();
    platform::pause(BookingPauseMs);
    LABLAST->setText(creditDigits(totalBet));
    lbllast->setText(moneyText(totalBet));

    if (voided) {
        // The game never happened: its booking is taken back exactly and a new
        // game is played in its place, settled inside this call.
        s.featuretrigger = 0;
        s.totalWagered -= totalBet;
        s.totalWon -= s.lastwin;
        s.bank += totalBet;
        s.gamesPlayed -= 1;
        s.lastwin = 0;
        s.scatters = 0;
        s.featuretrigger = 0;
        s.baseWinPending = false;
        ReelResult1();
        return;
    }
    reelStopStage();
}

}  // namespace krovel
