// The settlement of a base game, first stage: the win of the game, the booking
// of bet, win and statistics, and the payback regulation, which voids a game
// that triggered the free games while the player's payback is too high and
// plays a new game in its place. The second stage, the reel-stop animation
// and the hand-over, is reelStopStage().

#include "machine/credit.h"
#include "machine/engine/core/evaluation.h"
#include "machine/engine/core/reel_outcome.h"
#include "machine/engine/paying_rules.h"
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

    // A game that stands is on disk before anything of it is shown.
    const bool stands = bookBaseGame(s);
    if (stands) {
        m_baseGame = BaseGameStage::Booked;
        keepRecordCurrent();
    }
    ShowCredit();
    platform::pause(BookingPauseMs);
    LABLAST->setText(creditDigits(totalBet));
    lbllast->setText(moneyText(totalBet));

    if (!stands) {
        // The game never happened: a new game is played in its place, settled
        // inside this call.
        voidBaseGame(s);
        ReelResult1();
        return;
    }
    reelStopStage();
}

}  // namespace krovel
