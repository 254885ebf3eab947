/*
 * Plays one session at the machine window by pressing its buttons, menus and keys directly and
 * judging each result through check, which prints ok or FAILED and counts failures. run calls the
 * steps in a fixed order that later checks rely on: credit is fed before games are played, the
 * losing games come before the feature, and the feature's end leaves the machine ready for the
 * gamble. Each paid game runs on forced stops, and m_games counts it, so the count can be compared
 * with gamesPlayed during play and with the saved record after the exit.
 */
#include "session_steps.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <cstdio>

#include "machine/engine/core/game_replay.h"
#include "machine/gamble/gamble_draw.h"
#include "machine/main_window.h"
#include "players/player_globals.h"
#include "session_windows.h"

namespace krovel::smoke {

namespace {

// Stops of a paid game that wins nothing and triggers nothing at this stake.
std::array<int, 6> losingStops(Stake stake, int seed) {
    // The loop has no upper bound and returns the first i, from seed upward, that neither wins nor
    // triggers. Reel stops run 1 to 22 and come from i, i/3, i/7, i/11 and i/13 modulo 22; for
    // example, i = 37 gives 16, 13, 6, 4, 3.
    for (int i = seed;; ++i) {
        const Stops stops = {std::int16_t(1 + i % 22), std::int16_t(1 + (i / 3) % 22), std::int16_t(1 + (i / 7) % 22),
                             std::int16_t(1 + (i / 11) % 22), std::int16_t(1 + (i / 13) % 22)};
        const BaseGame g = playBaseGame(stops, stake);
        // featuretrigger of 2 is the value playFeature checks for a started feature, so anything
        // below it starts none. The leading 0 fills slot 0, as in WinningStops and TriggerStops.
        if (g.lastwin == 0 && g.outcome.featuretrigger < 2)
            return {0, stops[0], stops[1], stops[2], stops[3], stops[4]};
    }
}

// Stops of a paid game that wins on lines and scatters.
constexpr std::array<int, 6> WinningStops = {0, 1, 1, 1, 1, 1};
// The snow globe on reel 1 and a dove on reel 5: the feature.
constexpr std::array<int, 6> TriggerStops = {0, 21, 5, 9, 2, 10};

// Credit bought less credit left must match what was wagered less what was won. The bank is
// widened to 64 bits before subtracting.
bool identityHolds(const GameState& s) {
    return std::int64_t{s.bank} - s.totalInvested == std::int64_t{s.totalWon} - s.totalWagered;
}

}  // namespace

// Flushes after every line so the printed results keep pace with the session. main turns a
// non-zero failures count into exit status 1.
void Session::check(bool ok, const QString& what) {
    std::printf("%s: %s\n", ok ? "ok" : "FAILED", qPrintable(what));
    std::fflush(stdout);
    if (!ok) ++failures;
}

// Pending events are processed first so the screen shows the latest state. The whole root window
// is then captured with import, under a two-digit running number; the third shot of a session is
// <dir>/03-credit.png.
QString Session::shot(const QString& name) {
    QApplication::processEvents();
    const QString file = QStringLiteral("%1/%2-%3.png").arg(m_shots).arg(++m_shotNumber, 2, 10, QLatin1Char('0')).arg(name);
    QProcess::execute(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), file});
    return file;
}

// Lets real time pass with the machine's timers running.
void Session::settle(int ms) { QTest::qWait(ms); }

// The steps share the window's state and cannot be reordered: each one starts from the credit,
// lines and windows that the previous step left behind.
void Session::run(krovel& w) {
    check(w.isVisible(), "the machine window is shown");
    check(w.windowTitle() == QStringLiteral("Current Player       "), "caption without a name at the first start");
    shot(QStringLiteral("start"));
    refusedBet(w);
    playBaseGames(w);
    playFeature(w);
    gamble(w);
    options(w);
    infoWindows(w);
    exitAndCheckFiles(w);
}

// A bet on an empty credit meter: the panel "Not enough credit !" must be
// seen on the screen over the reel windows it crosses.
void Session::refusedBet(krovel& w) {
    // This is a bet on an empty meter: it must show SSPanel1 and count no game.
    w.play[1]->press();
    check(w.SSPanel1->isVisible() && w.state().gamesPlayed == 0, "a bet without credit is refused with the panel");
    settle(300);
    // The screenshot is read back and compared pixel by pixel. Each overlap of panel and reel
    // window is shrunk by 3 pixels on every side to keep clear of borders, and more than half of
    // its pixels must be the panel's dark red. For example, a 100 x 40 overlap needs over 2000 red
    // pixels.
    const QImage screen(shot(QStringLiteral("not-enough-credit")));
    const QColor panelRed(0x8b, 0x00, 0x00);
    for (int r = 1; r <= 5; ++r) {
        const QRect overlap = w.SSPanel1->geometry().intersected(w.Picture[r]->geometry()).adjusted(3, 3, -3, -3);
        if (overlap.isEmpty()) continue;
        const QPoint origin = w.centralWidget()->mapToGlobal(overlap.topLeft());
        int red = 0;
        for (int y = 0; y < overlap.height(); ++y)
            for (int x = 0; x < overlap.width(); ++x) red += screen.pixelColor(origin + QPoint(x, y)) == panelRed;
        check(red * 2 > overlap.width() * overlap.height(),
              QStringLiteral("the panel shows over reel window %1 (%2 of %3 pixels)")
                  .arg(r)
                  .arg(red)
                  .arg(overlap.width() * overlap.height()));
    }
    // This press hides the panel and is also the first of the five coins counted at the check
    // below.
    w.COINSIN->press();
    check(w.SSPanel1->isHidden(), "COINS takes the panel away");
}

void Session::playBaseGames(krovel& w) {
    GameState& s = w.state();
    // Four more presses make five coins in all, at 20 credits each.
    for (int i = 0; i < 4; ++i) w.COINSIN->press();
    check(s.bank == 100, "five COINS give 100 credits");
    w.mnuquickcredit->trigger();
    w.mnuquickcredit->trigger();
    check(s.bank == 10100, "two Quick Credits give 10000 more");
    shot(QStringLiteral("credit"));

    // A win with the space bar at 1 credit on 20 lines.
    w.setForcedStops(WinningStops);
    // The space bar plays at the starting bet. m_games is raised by hand after every paid game so
    // it can be compared with gamesPlayed.
    QTest::keyClick(&w, Qt::Key_Space);
    ++m_games;
    check(s.lastwin > 0, "the space bar played a winning game");
    // The two waits add up to 4.2 seconds: long enough to capture the win mid-presentation and
    // then let the count-up finish.
    settle(1200);
    shot(QStringLiteral("win-presented"));
    settle(3000);
    check(w.LABWIN->text() == QString::number(s.lastwin), "the count-up ends on the win");

    // Enough losing games at 20 lines x 20 credits for the payback to let a
    // feature through later.
    w.ways[5]->press();
    // Seeds are spaced 37 apart so that each search starts at a different stop set.
    for (int i = 0; i < 24; ++i) {
        w.setForcedStops(losingStops({20, 20}, i * 37));
        w.play[6]->press();
        ++m_games;
        check(w.LABWIN->text() == QStringLiteral("No Win"), QStringLiteral("losing game %1 shows No Win").arg(i + 1));
        if (i == 0) shot(QStringLiteral("no-win"));
    }
    // Fewer lines and another bet. (Stops are fixed: a random draw could
    // trigger a feature of its own and upset the session's plan.)
    w.ways[2]->press();
    // This game uses WinningStops, not losingStops, because its line count and bet differ from the
    // stake the search was run for.
    w.setForcedStops(WinningStops);
    w.play[3]->press();
    ++m_games;
    settle(500);
    check(identityHolds(s), "credit and totals agree after the base games");
    check(s.gamesPlayed == m_games, "every game counted once");
}

void Session::playFeature(krovel& w) {
    GameState& s = w.state();
    w.ways[5]->press();
    w.setForcedStops(TriggerStops);
    // The trigger game costs 20 at 20 lines. A feature total of 300 should therefore leave the
    // bank 280 above bankBefore.
    const std::int32_t bankBefore = s.bank;
    w.play[1]->press();
    ++m_games;
    check(s.featuretrigger == 2, "the trigger game starts the feature");
    shot(QStringLiteral("feature-start"));
    bool shotMidway = false;
    // Polls every 100 ms, for at most 180 s, until dovecell is back to 0 and play[1] is enabled
    // again. The midway shot is taken only once, the first time dovecell reads 7.
    for (int waited = 0; waited < 180000 && (s.dovecell != 0 || !w.play[1]->isEnabled()); waited += 100) {
        settle(100);
        if (!shotMidway && s.dovecell == 7) {
            shot(QStringLiteral("feature-dove-cell-7"));
            shotMidway = true;
        }
    }
    check(s.dovecell == 0 && w.play[1]->isEnabled(), "the fifteen free games end and unlock the machine");
    check(s.bank == bankBefore - 20 + s.featuretotal, "the feature total is paid into the credit");
    check(w.doublebutton->isEnabled(), "the feature total may be gambled");
    check(identityHolds(s), "credit and totals agree after the feature");
    shot(QStringLiteral("feature-end"));
}

void Session::gamble(krovel& w) {
    GameState& s = w.state();
    // A win, doubled once on red and taken.
    w.setForcedStops(WinningStops);
    w.play[1]->press();
    ++m_games;
    settle(300);
    const std::int32_t stake = s.lastwin;
    const std::int32_t bankAfterWin = s.bank;
    w.doublebutton->press();
    check(w.pandouble->isVisible(), "Double opens the wheel");
    // The same forced draw of 4 wins on red here and loses on black below.
    forceNextBallDraw(4);
    w.betred->click();
    check(s.atrisk == 2 * stake, "a right guess doubles the stake");
    shot(QStringLiteral("gamble-won"));
    w.cancelbet->click();
    // The win is already in the bank when doubling starts, so taking the doubled stake adds only
    // one more stake: with a stake of 50, the bank ends 50 above bankAfterWin.
    check(s.bank == bankAfterWin + stake, "TAKE  WIN pays the doubled stake");
    check(identityHolds(s), "credit and totals agree after a won gamble");

    // A win lost on black.
    w.setForcedStops(WinningStops);
    w.play[1]->press();
    ++m_games;
    settle(300);
    const std::int32_t lost = s.lastwin;
    const std::int32_t bankBefore = s.bank;
    w.doublebutton->press();
    forceNextBallDraw(4);
    w.betblack->click();
    check(w.pandouble->isHidden(), "a lost guess closes the wheel");
    // A lost guess removes the win that the game had just paid in.
    check(s.bank == bankBefore - lost, "a lost guess keeps the stake");
    check(identityHolds(s), "credit and totals agree after a lost gamble");
    shot(QStringLiteral("gamble-lost"));
}

void Session::options(krovel& w) { driveOptions(*this, w); }

void Session::infoWindows(krovel& w) { driveInfoWindows(*this, w); }

void Session::exitAndCheckFiles(krovel& w) {
    // The expected record is taken from the state before the exit, because the exit saves the file
    // from that state.
    const PlayerRecord expected = playerRecordOf(w.state());
    const QString file = w.state().playerFile;
    w.mnuexit->trigger();
    // ended is set by the program-end handler that main installs, so the exit is caught without
    // the test process actually ending.
    check(ended, "the exit ends the program");
    PlayerRecord saved;
    QString error;
    check(::LoadPlayerRecord(file, saved, &error), QStringLiteral("the record of %1 loads: %2").arg(file, error));
    check(saved == expected, "the saved record holds the session's statistics");
    check(saved.gamesPlayed == m_games, QStringLiteral("the record counts %1 games").arg(m_games));
}

}  // namespace krovel::smoke
