// What the player does at the machine between games: coins, quick credit,
// collect, the number of lines, and the play buttons that start a game.

#include <algorithm>

#include "machine/engine/core/game_bounds.h"
#include "machine/engine/meter_limit.h"
#include "machine/main_window.h"
#include "machine/main_window_layout.h"
#include "platform/clock.h"
#include "platform/message_box.h"
#include "platform/sound.h"

namespace krovel {

namespace {

constexpr std::int32_t CoinsCredit = 20;
constexpr std::int32_t QuickCredit = 5000;
constexpr std::int32_t QuickCreditLimit = 50000;  // inclusive

constexpr const char* QuickCreditLimitText =
    "Sorry... You've reached the limit, \r"
    "Please lose some more first\r"
    "(Shouldn't take long !!!)";

// Bet per line of play buttons 1..6.
constexpr std::array<std::int16_t, 7> BetOfPlay = {0, 1, 2, 3, 5, 10, 20};


}  // namespace

void krovel::COINSIN_Click() {
    if (!accepts(Input::Coins)) return;
    if (!addToMeters(this, {{s.bank, CoinsCredit, Meter::Credit}, {s.totalInvested, CoinsCredit, Meter::TotalInvested}}))
        return;
    SSPanel1->hide();
    ShowCredit();
    KeyPreview = true;
    keepRecordCurrent();
}

void krovel::mnuquickcredit_Click() {
    if (!accepts(Input::MenuQuickCredit)) return;
    platform::StopSound();
    if (std::int64_t{s.bank} + QuickCredit > QuickCreditLimit) {
        platform::showMessage(this, QStringLiteral("RADAZ_IZIVER"), QString::fromLatin1(QuickCreditLimitText),
                              platform::MessageIcon::Information);
        return;
    }
    // The amount at risk in an open gamble is owed to the credit: TAKE  WIN
    // must still be able to pay it.
    if (!meterAdditionsFit({{s.bank, std::int64_t{QuickCredit} + s.atrisk, Meter::Credit}})) {
        tellMeterFull(this, Meter::Credit, QStringLiteral("Please take the win first."));
        return;
    }
    if (!addToMeters(this, {{s.bank, QuickCredit, Meter::Credit}, {s.totalInvested, QuickCredit, Meter::TotalInvested}}))
        return;
    ShowCredit();
    SSPanel1->hide();
    KeyPreview = true;
    keepRecordCurrent();
}

void krovel::mnuzerocredit_Click() {
    if (!accepts(Input::MenuCollect)) return;
    // The credit taken out counts against what was put in.
    if (!addToMeters(this, {{s.totalInvested, -std::int64_t{s.bank}, Meter::TotalInvested}})) return;
    s.bank = 0;
    ShowCredit();
    // The last win left the machine with the credit: it can no longer be gambled.
    doublebutton->setEnabled(false);
    keepRecordCurrent();
}

void krovel::ways_Click(int index) {
    if (!accepts(Input::Lines)) return;
    if (index >= 1 && index <= 5) s.lines = static_cast<std::int16_t>(LinesOfWaysButton[index]);
    refreshLineTabs();
    for (s.flashon = 1; s.flashon <= 15; ++s.flashon) flasher[s.flashon]->hide();
}

void krovel::play_Click(int index) {
    if (!accepts(Input::Play)) return;
    s.lastwin = 0;
    s.featurewin = 0;
    s.featuretotal = 0;
    s.scatters = 0;
    s.featuretrigger = 0;
    s.wincount = 0;
    s.flashcount = 0;
    s.curline = 0;
    s.flashon = 0;
    s.linepasses = 0;
    s.dovecell = 0;
    if (index >= 1 && index <= 6) s.betperline = BetOfPlay[index];
    Timer1->setEnabled(false);
    Timer2->setEnabled(false);
    Timer4->setEnabled(false);
    Timerfeature->setEnabled(false);
    doublebutton->setEnabled(false);
    for (s.curline = 1; s.curline <= 5; ++s.curline) s.scattercell[s.curline] = 0;
    platform::StopSound();

    const std::int32_t totalBet = std::int32_t{s.betperline} * s.lines;
    if (totalBet > s.bank) {
        platform::PlayWave(wav113);
        SSPanel1->show();
        SSPanel1->raise();
        COINSIN->setEnabled(true);
        KeyPreview = false;
        return;
    }
    // The game books its bet and its win into 32-bit meters: a game that
    // could carry one past its range, its feature included, is not played, so
    // a win once played is always paid.
    const std::int64_t highestWin = highestGameTotal(s.lines, s.betperline);
    if (const auto full = fullMeter({{s.bank, highestWin, Meter::Credit},
                                     {s.totalWon, highestWin, Meter::TotalWon},
                                     {s.totalWagered, totalBet, Meter::TotalWagered},
                                     {s.gamesPlayed, 1, Meter::GamesPlayed}})) {
        tellMeterFull(this, *full,
                      *full == Meter::Credit ? QStringLiteral("Please collect the credit or bet less, then play on.")
                                             : QString());
        return;
    }

    for (s.flashcount = 1; s.flashcount <= 6; ++s.flashcount) play[s.flashcount]->setEnabled(false);
    for (s.flashcount = 1; s.flashcount <= 5; ++s.flashcount) ways[s.flashcount]->setEnabled(false);
    KeyPreview = false;
    COINSIN->setEnabled(false);
    LABWIN->setText(QStringLiteral("Good Luck"));
    lblwin->setText(QString());

    m_gameUnderWay = true;
    m_gameHandedOver = false;
    ReelResult1();
    platform::doEvents();
    m_gameUnderWay = false;

    // The free games follow, the gamble holds the machine, or the machine is
    // ending: the controls stay locked.
    if (s.featurePending || m_exiting || !pandouble->isHidden()) {
        KeyPreview = false;
        return;
    }
    for (s.flashcount = 1; s.flashcount <= 6; ++s.flashcount) play[s.flashcount]->setEnabled(true);
    for (s.flashcount = 1; s.flashcount <= 5; ++s.flashcount) ways[s.flashcount]->setEnabled(true);
    KeyPreview = true;
    COINSIN->setEnabled(true);
    keepRecordCurrent();
}

}  // namespace krovel
