// The win count-up: the tick of Timerwincounter counts the win meter up to
// the win in steps that grow with the amount counted. In a base game it ends
// on the game's win and shows the credit; from the trigger game on it counts
// the feature total up by the current game's win.

#include <array>
#include <cstdint>
#include <limits>

#include "machine/credit.h"
#include "machine/engine/core/win_bands.h"
#include "machine/main_window.h"
#include "platform/clock.h"

namespace krovel {

namespace {

// The next step, by the amount counted so far (inclusive upper bounds).
struct CountStep {
    std::int32_t upTo;
    std::int16_t step;
};
constexpr std::array<CountStep, 14> CountSteps = {{
    {0, 0},
    {50, 1},
    {100, 2},
    {150, 3},
    {200, 4},
    {250, 5},
    {300, 6},
    {350, 7},
    {400, 8},
    {1000, 9},
    {1500, 10},
    {2000, 50},
    {5000, 100},
    {NoUpperBound, 500},
}};
// The count goes three times as fast while the winning lines are shown.
constexpr std::int16_t StepFactorWithLines = 3;

}  // namespace

void krovel::Timerwincounter_Timer() {
    // A count-up that the previous game left running ends quietly once the new
    // game has been evaluated and until it hands its win over: the win it would
    // count towards is not yet on the screen, and in a trigger game not yet in
    // the feature total. Before the evaluation (the new game's reset) the tick
    // runs as usual and ends on the 0 the play click left.
    if (s.baseWinPending) {
        Timerwincounter->setEnabled(false);
        s.wincount = 0;
        s.countstep = 0;
        return;
    }
    const bool counting = s.winCounterOn != 0;
    if (!counting) s.wincount = s.lastwin;
    // A count that would pass the credit range has certainly reached its target.
    s.wincount = checkedAdd(s.wincount, s.countstep).value_or(std::numeric_limits<std::int32_t>::max());
    s.countstep = bandOf(CountSteps, s.wincount).step;
    if (Timer1->isEnabled()) s.countstep = static_cast<std::int16_t>(s.countstep * StepFactorWithLines);

    const bool end = s.wincount >= s.lastwin;
    auto showWin = [this](std::int64_t amount) {
        LABWIN->setText(creditDigits(amount));
        lblwin->setText(moneyText(amount));
    };
    auto stop = [this] {
        Timerwincounter->setEnabled(false);
        s.wincount = 0;
        s.countstep = 0;
    };

    if (s.featuretrigger <= 1) {
        if (!end) {
            showWin(s.wincount);
            return;
        }
        showWin(s.lastwin);
        ShowCredit();
        stop();
        return;
    }

    // Feature mode: the feature total before this game's win, plus the count.
    if (!end) {
        showWin(std::int64_t{s.featurewin} - s.lastwin + s.wincount);
        return;
    }
    showWin(s.featurewin);
    stop();
    if (counting) s.lastwin = 0;
    platform::doEvents();
}

}  // namespace krovel
