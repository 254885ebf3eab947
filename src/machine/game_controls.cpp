// What the player does at the machine between games: coins, quick credit,
// collect, the number of lines, and the play buttons that start a game.

#include <algorithm>
#include <functional>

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

QString linesText(int lines) {
    return lines == 1 ? QStringLiteral("1 line") : QStringLiteral("%1 lines").arg(lines);
}

// What to do when the credit meter is too full for the game chosen: a smaller
// stake among the machine's lines and bets, but only one that `plays` would
// let through, else only collecting the credit.
QString creditFullAdvice(int lines, int bet, const std::function<bool(int lines, int bet)>& plays) {
    int lowerBet = 0, fewerLines = 0;
    for (int b : BetOfPlayButton)
        if (b > 0 && b < bet && plays(lines, b)) lowerBet = b;
    for (int n : LinesOfWaysButton)
        if (n > 0 && n < lines && plays(n, bet)) fewerLines = n;
    if (lowerBet != 0 && fewerLines != 0)
        return QStringLiteral("Please collect the credit, bet at most %1 a line or play at most %2, then play on.")
            .arg(lowerBet)
            .arg(linesText(fewerLines));
    if (lowerBet != 0)
        return QStringLiteral("Please collect the credit or bet at most %1 a line, then play on.").arg(lowerBet);
    if (fewerLines != 0)
        return QStringLiteral("Please collect the credit or play at most %1, then play on.").arg(linesText(fewerLines));
    // Both smaller: the largest such stake, the more lines of two equal ones.
    int bestLines = 0, bestBet = 0;
    for (int n : LinesOfWaysButton)
        for (int b : BetOfPlayButton)
            if (n > 0 && b > 0 && n < lines && b < bet && n * b >= bestLines * bestBet && plays(n, b)) {
                bestLines = n;
                bestBet = b;
            }
    if (bestLines != 0)
        return QStringLiteral("Please collect the credit or play %1 at %2 a line, then play on.")
            .arg(linesText(bestLines))
            .arg(bestBet);
    return QStringLiteral("Please collect the credit, then play on.");
}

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
    if (index >= 1 && index <= 6) s.betperline = static_cast<std::int16_t>(BetOfPlayButton[index]);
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
    const auto fullMeterFor = [this](int lines, int bet) {
        const std::int64_t highestWin = highestGameTotal(lines, bet);
        return fullMeter({{s.bank, highestWin, Meter::Credit},
                          {s.totalWon, highestWin, Meter::TotalWon},
                          {s.totalWagered, std::int64_t{lines} * bet, Meter::TotalWagered},
                          {s.gamesPlayed, 1, Meter::GamesPlayed}});
    };
    if (const auto full = fullMeterFor(s.lines, s.betperline)) {
        const auto plays = [&](int lines, int bet) { return lines * bet <= s.bank && !fullMeterFor(lines, bet); };
        tellMeterFull(this, *full,
                      *full == Meter::Credit ? creditFullAdvice(s.lines, s.betperline, plays) : QString());
        return;
    }

    for (s.flashcount = 1; s.flashcount <= 6; ++s.flashcount) play[s.flashcount]->setEnabled(false);
    for (s.flashcount = 1; s.flashcount <= 5; ++s.flashcount) ways[s.flashcount]->setEnabled(false);
    KeyPreview = false;
    COINSIN->setEnabled(false);
    LABWIN->setText(QStringLiteral("Good Luck"));
    lblwin->setText(QString());

    m_baseGame = BaseGameStage::Drawing;
    ReelResult1();
    platform::doEvents();
    m_baseGame = BaseGameStage::None;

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
