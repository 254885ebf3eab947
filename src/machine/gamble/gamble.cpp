// The double-up gamble: Double opens it with the last win (or the waiting
// feature total) at risk, RED and BLACK each play one guess on the wheel,
// TAKE  WIN pays the amount at risk into the credit.
//
// The money moves by the paying rules (engine/paying_rules.h), the same the
// exit pays by: the stake leaves the credit and the total won together at the
// opening, and whatever comes back goes into both again. These handlers show
// and tell.

#include <QAction>
#include <array>
#include <cstdint>
#include <optional>

#include "machine/credit.h"
#include "machine/engine/paying_rules.h"
#include "machine/gamble/gamble_draw.h"
#include "machine/main_window.h"
#include "platform/clock.h"
#include "platform/sound.h"

namespace krovel {

namespace {

// RED and BLACK play the same guess with these values.
struct GambleColour {
    bool red;                      // wins on the red positions 4, 8, 12, 16, else on 2, 6, 10, 14
    int laps;                      // full laps of the spin
    int stepPause;                 // ms per step of a lap, times the lap number
    int finalLapPause;             // ms per step of the final lap, times the position
    QByteArray krovel::*winSound;  // played for a won guess
    int lossPause;                 // ms between the loss sound and the panel closing
    const char* lossWinText;       // LABWIN after a lost guess
    const char* lossDollarText;    // lblwin after a lost guess
};

enum Guess { RedGuess, BlackGuess };

constexpr std::array<GambleColour, 2> GambleColours = {{
    {true, 10, 4, 10, &krovel::wav102, 1500, "No Win", " "},
    {false, 5, 8, 20, &krovel::wav101, 1000, " No Win", ""},
}};

constexpr const char* AtRiskText = "At Risk  ";

void showAtRisk(krovel& w) { w.risklab->setText(QLatin1String(AtRiskText) + creditDigits(w.state().atrisk)); }

void setGuessButtonsEnabled(krovel& w, bool enabled) {
    w.betred->setEnabled(enabled);
    w.betblack->setEnabled(enabled);
    w.cancelbet->setEnabled(enabled);
}

void setPlayButtonsEnabled(krovel& w, bool enabled) {
    for (int i = 1; i <= 6; ++i) w.play[i]->setEnabled(enabled);
    for (int i = 1; i <= 5; ++i) w.ways[i]->setEnabled(enabled);
}

void setLockedMenusEnabled(krovel& w, bool enabled) {
    w.mnuplayer->setEnabled(enabled);
    w.mnuptble->setEnabled(enabled);
}

// Both ends of a gamble give the machine back to the player.
void unlockMachine(krovel& w) {
    setLockedMenusEnabled(w, true);
    setPlayButtonsEnabled(w, true);
    w.COINSIN->setEnabled(true);
    w.KeyPreview = true;
}

// One step of the running ball: shown, painted and left to the events of the
// window before the pause, which the pacer ends `pauseMs` after the previous
// step's. False when the exit settled the gamble meanwhile.
bool spinStep(krovel& w, platform::Pacer& pacer, int position, int pauseMs) {
    w.ball[position]->show();
    w.pandouble->repaint(w.ball[position]->geometry());
    platform::doEvents();
    if (!w.state().gambleSpinDecided) return false;
    pacer.pause(pauseMs);
    w.ball[position]->hide();
    return true;
}

// The amount at risk is doubled already.
void showWonGuess(krovel& w, const GambleColour& colour) {
    platform::PlayWave(w.*colour.winSound);
    showAtRisk(w);
    setGuessButtonsEnabled(w, true);
}

// The amount at risk is forfeited already and the gamble closed.
void showLostGuess(krovel& w, const GambleColour& colour) {
    platform::PlayWave(w.wav113);
    platform::pause(colour.lossPause);
    w.pandouble->hide();
    w.ShowCredit();
    w.LABWIN->setText(QLatin1String(colour.lossWinText));
    w.lblwin->setText(QLatin1String(colour.lossDollarText));
    unlockMachine(w);
    w.keepRecordCurrent();
}

void playGuess(krovel& w, const GambleColour& colour) {
    GameState& s = w.state();
    // A guess is played only when a won guess could still be paid, so TAKE
    // WIN and the exit can always pay the amount at risk.
    if (const auto full = meterTooFullForDoubledWin(s)) {
        tellMeterFull(&w, *full, QStringLiteral("It could not take a doubled win: please take the win."));
        return;
    }
    platform::StopSound();
    setGuessButtonsEnabled(w, false);
    w.doublebutton->setEnabled(false);
    for (int k = 1; k <= 16; ++k) w.ball[k]->hide();

    decideGuess(s, drawBallPosition(), colour.red);
    // The outcome is decided: the record on disk holds it before the ball runs.
    w.keepRecordCurrent();

    // Full laps from the top, slower each lap, then the final lap slowing
    // down towards the drawn position.
    platform::Pacer pacer;
    for (s.linepasses = 1; s.linepasses <= colour.laps; ++s.linepasses)
        for (int k = 1; k <= 16; ++k)
            if (!spinStep(w, pacer, k, s.linepasses * colour.stepPause)) return;
    for (int k = 1; k <= s.ballpos; ++k)
        if (!spinStep(w, pacer, k, k * colour.finalLapPause)) return;
    w.ball[s.ballpos]->show();

    if (endGuess(s))
        showWonGuess(w, colour);
    else
        showLostGuess(w, colour);
}

}  // namespace

void krovel::doublebutton_Click() {
    if (!accepts(Input::Double)) return;
    platform::StopSound();
    KeyPreview = false;
    setLockedMenusEnabled(*this, false);
    hideLamps();
    // The presentation of the last win stops where it is.
    Timer1->setEnabled(false);
    Timerwincounter->setEnabled(false);
    Timer2->setEnabled(false);
    Timer4->setEnabled(false);
    doublebutton->setEnabled(false);
    COINSIN->setEnabled(false);
    setGuessButtonsEnabled(*this, true);
    pandouble->show();
    pandouble->raise();  // over the reel windows
    setPlayButtonsEnabled(*this, false);

    openGamble(s);
    LABWIN->setText(creditDigits(s.atrisk));
    showAtRisk(*this);
    ShowCredit();
}

void krovel::betred_Click() {
    if (accepts(Input::Red)) playGuess(*this, GambleColours[RedGuess]);
}

void krovel::betblack_Click() {
    if (accepts(Input::Black)) playGuess(*this, GambleColours[BlackGuess]);
}

void krovel::cancelbet_Click() {
    if (!accepts(Input::TakeWin)) return;
    const std::int32_t taken = s.atrisk;
    if (const auto full = takeWin(s)) {
        tellMeterFull(this, *full,
                      *full == Meter::Credit ? QStringLiteral("Please collect the credit, then take the win.")
                                             : QStringLiteral("The amount stays at risk: it cannot be counted as won."));
        return;
    }
    KeyPreview = true;
    pandouble->hide();
    doublebutton->setEnabled(false);
    platform::PlayWave(wav103);
    ShowCredit();
    LABWIN->setText(creditDigits(taken));
    lblwin->setText(moneyText(taken));
    unlockMachine(*this);
    keepRecordCurrent();
}

}  // namespace krovel
