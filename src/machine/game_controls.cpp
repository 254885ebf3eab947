// What the player does at the machine between games: coins, quick credit,
// collect, the number of lines, and the play buttons that start a game.

#include <algorithm>

#include "machine/engine/core/evaluation.h"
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

// The most a base game can win per credit of its total bet: the best line
// pay on every line played, and the best scatter pay.
constexpr std::int64_t HighestWinPerCreditBet = [] {
    int bestLinePay = 0;
    for (const auto& row : PayTable)
        for (int pay : row) bestLinePay = std::max(bestLinePay, pay);
    int bestScatter = 0;
    for (int multiplier : ScatterMultiplier) bestScatter = std::max(bestScatter, multiplier);
    return std::int64_t{bestLinePay} + bestScatter;
}();

}  // namespace

void krovel::COINSIN_Click() {
    if (!addToMeters(this, {{s.bank, CoinsCredit}, {s.totalInvested, CoinsCredit}})) return;
    SSPanel1->hide();
    ShowCredit();
    KeyPreview = true;
    commitPlayer();
}

void krovel::mnuquickcredit_Click() {
    if (s.dovecell >= 1) return;
    platform::StopSound();
    if (std::int64_t{s.bank} + QuickCredit > QuickCreditLimit) {
        platform::showMessage(this, QStringLiteral("RADAZ_IZIVER"), QString::fromLatin1(QuickCreditLimitText),
                              platform::MessageIcon::Information);
        return;
    }
    if (!addToMeters(this, {{s.bank, QuickCredit}, {s.totalInvested, QuickCredit}})) return;
    ShowCredit();
    SSPanel1->hide();
    KeyPreview = true;
    commitPlayer();
}

void krovel::mnuzerocredit_Click() {
    if (s.dovecell >= 1) return;
    // The credit taken out counts against what was put in.
    if (!addToMeters(this, {{s.totalInvested, -std::int64_t{s.bank}}})) return;
    s.bank = 0;
    ShowCredit();
    commitPlayer();
}

void krovel::ways_Click(int index) {
    if (index >= 1 && index <= 5) s.lines = static_cast<std::int16_t>(LinesOfWaysButton[index]);
    refreshLineTabs();
    for (s.flashon = 1; s.flashon <= 15; ++s.flashon) flasher[s.flashon]->hide();
}

void krovel::play_Click(int index) {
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
        COINSIN->setEnabled(true);
        KeyPreview = false;
        return;
    }
    // The game books its bet and its win into 32-bit meters: a game that
    // could carry one past its range is not played.
    const std::int64_t highestWin = HighestWinPerCreditBet * totalBet;
    if (!meterAdditionsFit({{s.bank, highestWin},
                            {s.totalWon, highestWin},
                            {s.totalWagered, totalBet},
                            {s.gamesPlayed, 1}})) {
        tellMeterLimit(this);
        return;
    }

    for (s.flashcount = 1; s.flashcount <= 6; ++s.flashcount) play[s.flashcount]->setEnabled(false);
    for (s.flashcount = 1; s.flashcount <= 5; ++s.flashcount) ways[s.flashcount]->setEnabled(false);
    KeyPreview = false;
    COINSIN->setEnabled(false);
    LABWIN->setText(QStringLiteral("Good Luck"));
    lblwin->setText(QString());

    ReelResult1();
    platform::doEvents();

    if (s.featuretrigger >= 2) {  // the free games follow: the controls stay locked
        KeyPreview = false;
        return;
    }
    for (s.flashcount = 1; s.flashcount <= 6; ++s.flashcount) play[s.flashcount]->setEnabled(true);
    for (s.flashcount = 1; s.flashcount <= 5; ++s.flashcount) ways[s.flashcount]->setEnabled(true);
    KeyPreview = true;
    COINSIN->setEnabled(true);
    commitPlayer();
}

}  // namespace krovel
