// The free-game feature: fifteen free games on the kept stops of the trigger
// game, with the flying wild standing in cell n in free game n.
//
// Timerfeature_Timer paces the feature: each tick plays one free game through
// the reel chain (which ends in walk), and the sixteenth tick pays the feature.
// walk evaluates one free game, adds its win to the feature total and arms the
// pause before the next tick.

#include "machine/engine/core/evaluation.h"
#include "machine/engine/core/game_replay.h"
#include "machine/engine/core/win_bands.h"
#include "machine/engine/paying_rules.h"
#include "machine/main_window.h"
#include "platform/sound.h"

namespace krovel {

namespace {

// Pause after a free game, per unit of `featuredelay`.
constexpr int PauseUnitAfterWinMs = 500;
constexpr int PauseUnitAfterNoWinMs = 1000;

}  // namespace

// The sixteenth tick: the feature ends and pays its total.
void krovel::endFeature() {
    platform::PlayWave(wav104);
    KeyPreview = true;
    s.doveframe = 0;
    s.dovecell = 0;
    for (int i = 1; i <= 6; ++i) play[i]->setEnabled(true);
    for (int i = 1; i <= 5; ++i) ways[i]->setEnabled(true);
    COINSIN->setEnabled(true);
    const std::optional<Meter> full = payFeature(s);
    if (full) tellMeterFull(this, *full);
    // Only a total that reached the credit is offered to the gamble.
    s.featuretotal = full ? 0 : s.featurewin;
    ShowCredit();
    doublebutton->setEnabled(!full);
    Timerfeature->setEnabled(false);
    Timer4->setEnabled(false);
    Timer1->setEnabled(false);
    hideLamps();
    keepRecordCurrent();
}

void krovel::Timerfeature_Timer() {
    Timer2->setEnabled(false);
    Timer4->setEnabled(true);
    s.dovecell += 1;
    if (s.dovecell <= FreeGameCount)
        ReelResult1();  // the chain plays free game `dovecell` and ends in walk
    else
        endFeature();
}

void krovel::walk() {
    s.lastwin = 0;
    s.scatters = 0;  // the wizards of a free game's window pay nothing
    s.winline.fill(0);
    s.curline = evaluateFreeGame(s.tallies, Stake{s.lines, s.betperline}, s.lastwin, s.winline, s.wintype);
    s.featurewin += s.lastwin;
    s.featuredelay = freeGameFeaturedelay(s.lastwin);
    s.countstep = 1;
    Timer4->setEnabled(true);
    // The pause counts from now, also when the interval is the one the timer
    // already has.
    Timerfeature->setInterval(s.featuredelay * (s.lastwin > 0 ? PauseUnitAfterWinMs : PauseUnitAfterNoWinMs));
    Timerfeature->setEnabled(true);
    Timerfeature->restart();
    if (s.lastwin > 0) {
        Timer1->setEnabled(true);  // the free game's winning lines
        Timerwincounter->setEnabled(true);
    } else {
        Timer1->setEnabled(false);
    }
    s.doveframe = 0;  // the flying wild starts again from its first frame
}

}  // namespace krovel
