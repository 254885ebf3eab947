// The double-up gamble driven through its real buttons: opening, guesses on
// forced draws, the spin's pacing, taking the win, losing, the menus that
// stay available, the exit in the middle of it, and the statistics.

#include <QAction>
#include <QtTest>
#include <cmath>
#include <functional>
#include <limits>

#include "machine/gamble/gamble_draw.h"
#include "players/player_record.h"
#include "support/machine_fixture.h"

using krovel::GameState;
using krovel::testing::MachineFixture;

namespace {

// Drives the double-up gamble of the krovel window through its buttons and menus, on a Machine
// fixture that starts with a known history that satisfies the balance rule. Helpers set up a win,
// open the gamble, force the next ball draw and then click a colour, so each spin stops on a
// chosen sector. The fixture's virtual clock logs every pause and event pump, and watchPumps with
// a PaintCounter samples the window at each pump of a spin. Most slots end by checking balanced,
// and the exit slots read back the saved player record.
constexpr std::int32_t Int32Max = std::numeric_limits<std::int32_t>::max();

// Red and Black are 0 and 1, so a Colour, or the int stored in a data row, indexes Values
// directly.
enum Colour { Red, Black };

// The values that tell the two colours apart.
struct ColourValues {
    // laps counts the full 16-step laps before the final lap; stepPause times the lap number is
    // each pause in a full lap, finalLapPause times the step is each pause in the final lap, and
    // lossPause is appended after a lost guess.
    int laps, stepPause, finalLapPause, lossPause;
    QString lossWinText, lossDollarText;
};
// Red at index 0 runs 10 laps and Black at index 1 runs 5; for Red stopping on 8 the spin takes
// 10*16+8 = 168 steps, pausing 4 on each step of lap 1 and 40 on each step of lap 10, then 10, 20
// ... 80 on the final lap.
const ColourValues Values[2] = {{10, 4, 10, 1500, QStringLiteral("No Win"), QStringLiteral(" ")},
                                {5, 8, 20, 1000, QStringLiteral(" No Win"), QString()}};

// The player's balance and the statistics tell the same story.
bool balanced(const GameState& s) {
    // Computed in 64 bits so that sums near the 32-bit limit, as in the limit slots, cannot wrap;
    // the constructor's history gives 1000 - 2000 == 500 - 1500.
    return std::int64_t{s.bank} - s.totalInvested == std::int64_t{s.totalWon} - s.totalWagered;
}

// A started machine with some history: 2000 put in, 1500 wagered, 500 won.
class Machine : public MachineFixture {
public:
    // Starts the machine before touching its state, then sets the four counters so that the
    // balance holds from the first check.
    Machine() {
        start();
        GameState& s = state();
        s.totalInvested = 2000;
        s.totalWagered = 1500;
        s.totalWon = 500;
        s.bank = 1000;
        window().ShowCredit();
    }

    // A base game has just paid `win`.
    void baseWin(std::int32_t win) {
        // The win goes into both the bank and the total won, so balanced still holds; Double is
        // enabled so that openGamble can press it.
        GameState& s = state();
        s.lastwin = win;
        s.bank += win;
        s.totalWon += win;
        window().doublebutton->setEnabled(true);
    }
    // A feature has just paid `total`; its last free game left `lastwin`.
    void featureWin(std::int32_t total, std::int32_t lastwin) {
        // The gamble stakes the feature total, not lastwin (see the opening rows), so lastwin can
        // be any value and is expected to be ignored.
        GameState& s = state();
        s.featuretotal = total;
        s.lastwin = lastwin;
        s.bank += total;
        s.totalWon += total;
        window().doublebutton->setEnabled(true);
    }

    void openGamble() { window().doublebutton->press(); }
    void guess(Colour colour, int drawn) {
        // The draw is forced before the click because the click plays the whole spin: when click
        // returns, the guess is already won or lost.
        krovel::forceNextBallDraw(drawn);
        (colour == Red ? window().betred : window().betblack)->click();
    }
    void takeWin() { window().cancelbet->click(); }

    bool panelShown() { return !window().pandouble->isHidden(); }
    QList<int> ballsShown() {
        QList<int> shown;
        // Balls are numbered 1 to 16, one per wheel position; a single stopped ball gives a
        // one-element list.
        for (int k = 1; k <= 16; ++k)
            if (!window().ball[k]->isHidden()) shown << k;
        return shown;
    }
    bool gambleButtonsEnabled() {
        krovel::krovel& w = window();
        return w.betred->isEnabled() && w.betblack->isEnabled() && w.cancelbet->isEnabled();
    }
    // Needed as well as gambleButtonsEnabled: during a spin all three buttons must be off, and
    // !gambleButtonsEnabled would pass with only one of them off.
    bool gambleButtonsDisabled() {
        krovel::krovel& w = window();
        return !w.betred->isEnabled() && !w.betblack->isEnabled() && !w.cancelbet->isEnabled();
    }
    // Play, line and COINS buttons and the Options and Paytable menus.
    bool gameControlsEnabled(bool enabled) {
        krovel::krovel& w = window();
        // Six play buttons and five line buttons, indexed from 1; any one in the wrong state fails
        // the whole check.
        for (int i = 1; i <= 6; ++i)
            if (w.play[i]->isEnabled() != enabled) return false;
        for (int i = 1; i <= 5; ++i)
            if (w.ways[i]->isEnabled() != enabled) return false;
        return w.COINSIN->isEnabled() == enabled && w.mnuplayer->isEnabled() == enabled &&
               w.mnuptble->isEnabled() == enabled;
    }
    // The gamble has ended: the panel is gone, the machine plays again and
    // Double waits for the next win.
    bool idleAfterGamble() {
        krovel::krovel& w = window();
        // KeyPreview on stands for the space bar working again.
        return !panelShown() && !w.doublebutton->isEnabled() && gameControlsEnabled(true) && w.KeyPreview;
    }
    // About, Quick Credit, Collect and exit stay available throughout.
    bool freeMenusEnabled() {
        krovel::krovel& w = window();
        return w.mnuabout->isEnabled() && w.mnuquickcredit->isEnabled() && w.mnuzerocredit->isEnabled() &&
               w.mnuexit->isEnabled();
    }

    PlayerRecord savedRecord() {
        PlayerRecord record;
        QString error;
        // A failed load only warns and returns a default record, so the comparisons that follow
        // fail instead of the slot stopping here.
        if (!LoadPlayerRecord(filePath(QStringLiteral("zozazi1.vov")), record, &error)) qWarning() << error;
        return record;
    }
};

// Runs fn inside the n-th event pump from now (1: the next one).
void atPump(platform::VirtualClock& clock, int n, std::function<void()> fn) {
    // Each pump arms the next, counting n down, so fn runs on exactly the n-th: for n = 3, pump 1
    // arms pump 2, which arms pump 3. The clock is captured by reference and must outlive the
    // chain.
    if (n <= 1) {
        clock.atNextDoEvents(std::move(fn));
        return;
    }
    clock.atNextDoEvents([&clock, n, fn] { atPump(clock, n - 1, fn); });
}

// What the machine looks like at one event pump of a spin.
struct PumpView {
    QList<int> balls;
    int paints;  // paints of the shown ball so far
    bool locked;  // guess, Double, play, line, COINS buttons, Options and Paytable off; no space bar
    bool menusAvailable;
};

// Counts the paints of the ball boxes.
class PaintCounter : public QObject {
public:
    // Filters every ball box, 1 to 16, and counts from construction on.
    explicit PaintCounter(krovel::krovel& w) {
        for (int k = 1; k <= 16; ++k) w.ball[k]->installEventFilter(this);
    }
    // QHash::value gives 0 for a ball never painted.
    int paints(QObject* ball) const { return m_paints.value(ball); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++m_paints[watched];
        // Returning false lets every event, paints included, still reach the ball.
        return false;
    }

private:
    QHash<QObject*, int> m_paints;
};

// Arms a callback for the next pump that records one PumpView and re-arms itself until count pumps
// are recorded, so views holds one entry per pump, in order. paints is read only when exactly one
// ball shows; locked also requires that the panel is still shown.
void watchPumps(Machine& m, const PaintCounter& painted, int count, std::vector<PumpView>& views) {
    m.clock().atNextDoEvents([&m, &painted, count, &views] {
        krovel::krovel& w = m.window();
        const QList<int> balls = m.ballsShown();
        views.push_back({balls, balls.size() == 1 ? painted.paints(w.ball[balls[0]]) : 0,
                         m.gambleButtonsDisabled() && !w.doublebutton->isEnabled() && m.gameControlsEnabled(false) &&
                             !w.KeyPreview && m.panelShown(),
                         m.freeMenusEnabled()});
        if (count > 1) watchPumps(m, painted, count - 1, views);
    });
}

// The space bar, typed where the keyboard focus is.
void pressSpace(krovel::krovel& w) {
    // Falls back to the window itself when no widget has focus or the focus is in another
    // top-level window.
    QWidget* target = QApplication::focusWidget();
    QTest::keyClick(target && target->window() == &w ? target : &w, Qt::Key_Space);
}

// Gives the raw data pointer of a wave buffer, the form that a sound request's wave is compared
// with; a request with no wave stops the sound.
const char* waveOf(const QByteArray& wave) { return wave.constData(); }

}  // namespace

// Each slot builds its own Machine, so no state carries from one slot or data row to the next.
class GambleTest : public QObject {
    Q_OBJECT

private slots:
    // stake is featuretotal when a feature paid and lastwin otherwise: 500 instead of lastwin 7,
    // 25 from a base win, 0 when nothing was won.
    void opening_data() {
        QTest::addColumn<int>("featuretotal");
        QTest::addColumn<int>("lastwin");
        QTest::addColumn<int>("stake");
        QTest::newRow("feature total") << 500 << 7 << 500;
        QTest::newRow("base win") << 0 << 25 << 25;
        QTest::newRow("nothing to stake") << 0 << 0 << 0;
    }
    void opening() {
        QFETCH(int, featuretotal);
        QFETCH(int, lastwin);
        QFETCH(int, stake);
        Machine m;
        krovel::krovel& w = m.window();
        GameState& s = m.state();
        if (featuretotal > 0)
            m.featureWin(featuretotal, lastwin);
        else
            m.baseWin(lastwin);
        // The presentation of the win is running.
        for (auto* timer : {w.Timer1, w.Timer2, w.Timer4, w.Timerwincounter}) timer->setEnabled(true);
        w.flasher[5]->show();
        w.lblwin->setText(QStringLiteral("$ 0.07"));
        const std::int32_t bankBefore = s.bank;
        m.sounds.clear();

        m.openGamble();

        QCOMPARE(s.atrisk, stake);
        QCOMPARE(s.featuretotal, 0);
        // The bank drops by the stake while lblwin keeps the presentation's text; the running
        // presentation is stopped, with its timers off, the flasher hidden and a single request
        // that stops the sound.
        QCOMPARE(s.bank, bankBefore - stake);
        QCOMPARE(w.PANELBANK->text(), QString::number(bankBefore - stake));
        QCOMPARE(w.risklab->text(), QStringLiteral("At Risk  %1").arg(stake));
        QCOMPARE(w.LABWIN->text(), QString::number(stake));
        QCOMPARE(w.lblwin->text(), QStringLiteral("$ 0.07"));
        QVERIFY(m.panelShown());
        QVERIFY(m.gambleButtonsEnabled());
        QVERIFY(!w.doublebutton->isEnabled());
        QVERIFY(m.gameControlsEnabled(false));
        QVERIFY(m.freeMenusEnabled());
        QVERIFY(!w.KeyPreview);
        for (auto* timer : {w.Timer1, w.Timer2, w.Timer4, w.Timerwincounter}) QVERIFY(!timer->isEnabled());
        QVERIFY(w.flasher[5]->isHidden());
        QCOMPARE(m.sounds.requests().size(), size_t{1});
        QCOMPARE(m.sounds.requests()[0].wave, nullptr);  // the win sound stopped
        QVERIFY(balanced(s));
    }

    // Odd draws move up to the even position after them and even draws stay; red holds 4, 8, 12
    // and 16, black holds 2, 6, 10 and 14.
    void drawsEndInTheMiddleOfASector_data() {
        QTest::addColumn<int>("drawn");
        QTest::addColumn<int>("position");
        QTest::addColumn<bool>("redWins");
        QTest::newRow("15 to 16, red") << 15 << 16 << true;
        QTest::newRow("1 to 2, black") << 1 << 2 << false;
        QTest::newRow("16 stays") << 16 << 16 << true;
        QTest::newRow("7 to 8, red") << 7 << 8 << true;
        QTest::newRow("10 stays, black") << 10 << 10 << false;
    }
    void drawsEndInTheMiddleOfASector() {
        QFETCH(int, drawn);
        QFETCH(int, position);
        QFETCH(bool, redWins);
        Machine m;
        m.baseWin(40);
        m.openGamble();
        m.guess(Red, drawn);
        // A won red guess doubles 40 to 80 and keeps the panel; a loss zeroes atrisk and closes
        // the panel.
        QCOMPARE(m.state().ballpos, position);
        QCOMPARE(m.ballsShown(), QList<int>{position});
        QCOMPARE(m.panelShown(), redWins);
        QCOMPARE(m.state().atrisk, redWins ? 80 : 0);
        QVERIFY(balanced(m.state()));
    }

    void twoWonGuessesThenTakeWin() {
        Machine m;
        krovel::krovel& w = m.window();
        GameState& s = m.state();
        m.baseWin(25);
        // A stake of 25 doubled twice gives 100. The bank ends at bankBefore - 25 + 100, and the
        // total won rises by only the net 75 because opening took the 25 out of it.
        const std::int32_t bankBefore = s.bank, wonBefore = s.totalWon;
        m.openGamble();

        m.sounds.clear();
        m.guess(Red, 3);  // 4: red
        QCOMPARE(w.risklab->text(), QStringLiteral("At Risk  50"));
        QCOMPARE(m.sounds.requests().back().wave, waveOf(w.wav102));
        QCOMPARE(m.ballsShown(), QList<int>{4});  // the ball stays where it stopped
        QVERIFY(m.gambleButtonsEnabled());
        QVERIFY(m.gameControlsEnabled(false));
        QVERIFY(!w.KeyPreview);
        QVERIFY(balanced(s));

        // 14 is even and black, so the ball stays there and the BLACK guess wins.
        m.guess(Black, 14);
        QCOMPARE(w.risklab->text(), QStringLiteral("At Risk  100"));
        QCOMPARE(m.sounds.requests().back().wave, waveOf(w.wav101));
        // LABWIN keeps the opening stake until the win is taken.
        QCOMPARE(w.LABWIN->text(), QStringLiteral("25"));
        QVERIFY(balanced(s));

        m.takeWin();
        QCOMPARE(s.bank, bankBefore - 25 + 100);
        QCOMPARE(w.PANELBANK->text(), QString::number(bankBefore + 75));
        QCOMPARE(w.LABWIN->text(), QStringLiteral("100"));
        QCOMPARE(w.lblwin->text(), QStringLiteral("$ 1"));
        QCOMPARE(s.totalWon, wonBefore + 75);
        QCOMPARE(m.sounds.requests().back().wave, waveOf(w.wav103));
        QVERIFY(m.idleAfterGamble());
        QVERIFY(balanced(s));
    }

    // The gain over a feature stake counts, whatever the last free game left in lastwin.
    void featureStakeTakenAfterOneWin() {
        Machine m;
        GameState& s = m.state();
        // The 500 feature total is staked, doubled to 1000 and taken: that is 500 more than before
        // opening, and the total won gains the same 500, nothing based on lastwin 13.
        m.featureWin(500, 13);
        const std::int32_t bankBefore = s.bank, wonBefore = s.totalWon;
        m.openGamble();
        const std::int32_t bankOpen = s.bank;
        m.guess(Black, 6);
        m.takeWin();
        QCOMPARE(s.bank, bankOpen + 1000);
        QCOMPARE(s.bank, bankBefore + 500);
        QCOMPARE(s.totalWon, wonBefore + 500);
        QVERIFY(balanced(s));
    }

    void nothingAtRisk() {
        Machine m;
        krovel::krovel& w = m.window();
        m.baseWin(0);
        const std::int32_t bankBefore = m.state().bank;
        m.openGamble();
        QCOMPARE(w.risklab->text(), QStringLiteral("At Risk  0"));
        // 12 is red and the guess wins, but doubling 0 leaves 0, so taking changes nothing.
        m.guess(Red, 12);
        QCOMPARE(w.risklab->text(), QStringLiteral("At Risk  0"));
        m.takeWin();
        QCOMPARE(m.state().bank, bankBefore);
        QCOMPARE(w.LABWIN->text(), QStringLiteral("0"));
        QCOMPARE(w.lblwin->text(), QStringLiteral("$ 0"));
        QVERIFY(balanced(m.state()));
    }

    void lostGuess_data() {
        QTest::addColumn<int>("colour");
        QTest::addColumn<int>("drawn");
        // 9 moves to 10, a black position, and 16 is red, so each row loses.
        QTest::newRow("RED on black") << int(Red) << 9;
        QTest::newRow("BLACK on red") << int(Black) << 16;
    }
    void lostGuess() {
        QFETCH(int, colour);
        QFETCH(int, drawn);
        const ColourValues& values = Values[colour];
        Machine m;
        krovel::krovel& w = m.window();
        GameState& s = m.state();
        m.baseWin(60);
        const std::int32_t bankBefore = s.bank, wonBefore = s.totalWon;
        m.openGamble();
        m.sounds.clear();
        // Clearing both logs leaves only what the guess requests: a stop, then wav113, with the
        // loss pause last.
        m.clock().clearLog();

        m.guess(Colour(colour), drawn);

        QCOMPARE(w.LABWIN->text(), values.lossWinText);
        QCOMPARE(w.lblwin->text(), values.lossDollarText);
        QCOMPARE(m.clock().pauses().back(), values.lossPause);
        QCOMPARE(m.sounds.requests().size(), size_t{2});
        QCOMPARE(m.sounds.requests()[0].wave, nullptr);
        QCOMPARE(m.sounds.requests()[1].wave, waveOf(w.wav113));
        // The 60 lost comes off both the bank and the total won, so the balance holds.
        QCOMPARE(s.bank, bankBefore - 60);
        QCOMPARE(w.PANELBANK->text(), QString::number(bankBefore - 60));
        QCOMPARE(s.totalWon, wonBefore - 60);  // the lost stake is not a win
        QVERIFY(m.idleAfterGamble());
        QVERIFY(balanced(s));
    }

    // Every step of the spin shows one ball, pumps the events once and pauses.
    void spin_data() {
        QTest::addColumn<int>("colour");
        QTest::addColumn<int>("drawn");
        QTest::addColumn<bool>("won");
        // Drawn 7 stops on 8 (red), 14 stays on 14 (black), 2 stays on 2 (black), and 15 moves to
        // 16 (red).
        QTest::newRow("RED won on 8") << int(Red) << 7 << true;
        QTest::newRow("RED lost on 14") << int(Red) << 14 << false;
        QTest::newRow("BLACK won on 2") << int(Black) << 2 << true;
        QTest::newRow("BLACK lost on 16") << int(Black) << 15 << false;
    }
    void spin() {
        QFETCH(int, colour);
        QFETCH(int, drawn);
        QFETCH(bool, won);
        const ColourValues& values = Values[colour];
        // The stopping position is also the number of steps in the final lap.
        const int position = krovel::sectorOfDraw(drawn);
        Machine m;
        m.baseWin(30);
        m.openGamble();
        m.clock().clearLog();
        std::vector<PumpView> views;
        const PaintCounter painted(m.window());
        // For Black on 2 this is 5*16+2 = 82 steps, one pump each.
        const int steps = values.laps * 16 + position;
        watchPumps(m, painted, steps, views);
        QCoreApplication::processEvents();  // the window's first paint is not part of the guess

        m.guess(Colour(colour), drawn);

        std::vector<int> pauses;
        QList<int> balls;
        // Builds the expected log: full laps pause lap*stepPause on each of the 16 balls, the
        // final lap pauses k*finalLapPause up to the stopping ball, and a loss appends lossPause.
        for (int lap = 1; lap <= values.laps; ++lap)
            for (int k = 1; k <= 16; ++k) {
                pauses.push_back(lap * values.stepPause);
                balls << k;
            }
        for (int k = 1; k <= position; ++k) {
            pauses.push_back(k * values.finalLapPause);
            balls << k;
        }
        if (!won) pauses.push_back(values.lossPause);
        QCOMPARE(m.clock().pauses(), pauses);
        QCOMPARE(m.clock().doEventsCount(), steps);
        QCOMPARE(int(views.size()), steps);
        // Indexed by ball, 1 to 16, it counts each ball's showings so far, so the k-th showing of
        // a ball needs at least k paints of it.
        std::array<int, 17> shownTimes{};
        for (int i = 0; i < steps; ++i) {
            QCOMPARE(views[i].balls, QList<int>{balls[i]});
            // painted on the wheel every time it is shown, before the pause
            QVERIFY(views[i].paints >= ++shownTimes[balls[i]]);
            QVERIFY(views[i].locked);
            QVERIFY(views[i].menusAvailable);
        }
        QCOMPARE(m.ballsShown(), QList<int>{position});
        // A won guess leaves the gamble open, so TAKE WIN comes before the game controls are
        // checked again.
        if (won) {
            QVERIFY(m.gambleButtonsEnabled());
            m.takeWin();
        }
        QVERIFY(m.gameControlsEnabled(true));
        QVERIFY(m.freeMenusEnabled());
    }

    void collectDuringTheGamble() {
        Machine m;
        GameState& s = m.state();
        m.baseWin(25);
        m.openGamble();
        // The bank holds 1000 here, because the 25 won went to the stake, so collecting empties
        // those 1000 and leaves the stake at risk.
        m.window().mnuzerocredit->trigger();
        QCOMPARE(s.bank, 0);
        QVERIFY(balanced(s));
        // Collect while the ball runs empties the credit meter: the stake is
        // held apart, and the doubled stake then goes into the empty meter.
        atPump(m.clock(), 5, [&m] { m.window().mnuzerocredit->trigger(); });
        // The credit is refilled by hand, with the 300 counted as invested so the balance holds
        // and the collect during the spin has something to empty.
        s.bank = 300;
        s.totalInvested += 300;
        QVERIFY(balanced(s));
        m.guess(Red, 4);
        // Red on 4 wins and doubles 25 to 50, which stays at risk while the meter is empty; taking
        // the win leaves exactly 50.
        QCOMPARE(s.bank, 0);
        QVERIFY(!m.window().doublebutton->isEnabled());
        m.takeWin();
        QCOMPARE(s.bank, 50);
        QVERIFY(balanced(s));
    }

    void exitWithTheGambleOpen() {
        Machine m;
        GameState& s = m.state();
        m.baseWin(25);
        const std::int32_t bankBefore = s.bank, wonBefore = s.totalWon;
        m.openGamble();
        m.guess(Red, 8);  // 50 at risk
        m.window().mnuexit_Click();
        QVERIFY(m.programEnded);
        const PlayerRecord saved = m.savedRecord();
        // The exit pays the 50 at risk, and bankBefore already included the 25, so the saved bank
        // is bankBefore - 25 + 50.
        QCOMPARE(saved.bank, bankBefore + 25);
        QCOMPARE(saved.totalWon, wonBefore + 25);
        // The saved record obeys the balance rule too.
        QCOMPARE(std::int64_t{saved.bank} - saved.totalInvested, std::int64_t{saved.totalWon} - saved.totalWagered);
    }

    // Quitting while the ball runs pays what the guess would have paid.
    void exitDuringTheSpin_data() {
        QTest::addColumn<int>("colour");
        QTest::addColumn<int>("drawn");
        QTest::addColumn<int>("pump");
        QTest::addColumn<int>("paid");  // times the stake
        // pump is the event pump at which exit is clicked. Red loses on 6 and wins on 11, which
        // stops on 12; Black wins on 10 and loses on 16 at its very last step, pump 5*16+16.
        QTest::newRow("RED losing, first step") << int(Red) << 6 << 1 << 0;
        QTest::newRow("RED winning, first step") << int(Red) << 11 << 1 << 2;
        QTest::newRow("BLACK winning, final lap") << int(Black) << 10 << 5 * 16 + 3 << 2;
        QTest::newRow("BLACK losing, final lap") << int(Black) << 16 << 5 * 16 + 16 << 0;
    }
    void exitDuringTheSpin() {
        QFETCH(int, colour);
        QFETCH(int, drawn);
        QFETCH(int, pump);
        QFETCH(int, paid);
        Machine m;
        GameState& s = m.state();
        m.baseWin(40);
        m.openGamble();
        // Taken after opening, so paid*40 is measured from the credit with the stake already off.
        const std::int32_t bankOpen = s.bank, wonOpen = s.totalWon;
        atPump(m.clock(), pump, [&m] { m.window().mnuexit_Click(); });
        m.guess(Colour(colour), drawn);
        QVERIFY(m.programEnded);
        const PlayerRecord saved = m.savedRecord();
        QCOMPARE(saved.bank, bankOpen + paid * 40);
        QCOMPARE(saved.totalWon, wonOpen + paid * 40);
        // The interrupted guess does not go on to pay or take anything.
        QCOMPARE(s.bank, saved.bank);
        QCOMPARE(s.totalWon, saved.totalWon);
        QVERIFY(balanced(s));
    }

    // Actions in sequence: W base win of 25, F feature of 500, D Double,
    // r/b a won RED/BLACK guess, R/B a lost one, T TAKE  WIN, C Collect,
    // Q Quick Credit, X exit. The balance holds after every one.
    void statisticsAfterEveryAction_data() {
        QTest::addColumn<QString>("actions");
        QTest::newRow("win taken") << "WDrT";
        QTest::newRow("win lost") << "WDR";
        QTest::newRow("feature doubled twice") << "FDbbT";
        QTest::newRow("lost after a win") << "FDrB";
        QTest::newRow("collect and credit in the gamble") << "WDCrQT";
        QTest::newRow("one gamble after another") << "WDrTFDbRWDT";
        QTest::newRow("take after a loss does nothing") << "WDBT";
        QTest::newRow("exit in the gamble") << "WDrX";
    }
    void statisticsAfterEveryAction() {
        QFETCH(QString, actions);
        Machine m;
        krovel::krovel& w = m.window();
        for (const QChar action : actions) {
            // A character outside the list falls through the switch, and only the balance is
            // checked for it.
            switch (action.toLatin1()) {
                case 'W': m.baseWin(25); break;
                case 'F': m.featureWin(500, 4); break;
                case 'D': m.openGamble(); break;
                // Red 4 and Black 2 win, Red 2 and Black 4 lose, which matches the letters' case.
                case 'r': m.guess(Red, 4); break;
                case 'R': m.guess(Red, 2); break;
                case 'b': m.guess(Black, 2); break;
                case 'B': m.guess(Black, 4); break;
                case 'T': m.takeWin(); break;
                case 'C': w.mnuzerocredit->trigger(); break;
                case 'Q': w.mnuquickcredit->trigger(); break;
                case 'X': w.mnuexit_Click(); break;
            }
            // The failing letter is named in the message.
            QVERIFY2(balanced(m.state()), qPrintable(QStringLiteral("after %1").arg(action)));
        }
    }

    // Real games until one wins, then its win gambled and taken, then the space bar plays on.
    void realWinGambledAndTaken() {
        MachineFixture m;
        m.start();
        krovel::krovel& w = m.window();
        GameState& s = m.state();
        // Quick Credit gives credit to play with; up to 200 real games run until a win enables
        // Double, and the next check fails if none came.
        w.mnuquickcredit->trigger();
        for (int game = 0; game < 200 && !w.doublebutton->isEnabled(); ++game) {
            m.playWithStops(1, {});
            QVERIFY(balanced(s));
        }
        QVERIFY(w.doublebutton->isEnabled());
        const std::int32_t win = s.lastwin, bankBefore = s.bank, wonBefore = s.totalWon;
        const std::int32_t gamesBefore = s.gamesPlayed;
        w.doublebutton->press();
        QCOMPARE(s.atrisk, win);
        // The space bar does nothing in the gamble, even once Quick Credit has turned it on.
        pressSpace(w);
        // Quick Credit during the gamble turns KeyPreview back on, so the second space bar press
        // must still not start a game.
        w.mnuquickcredit->trigger();
        QVERIFY(w.KeyPreview);
        pressSpace(w);
        QCOMPARE(s.gamesPlayed, gamesBefore);
        krovel::forceNextBallDraw(16);
        w.betred->click();
        // Advancing the virtual clock 5000 gives any restarted presentation timer time to change
        // LABWIN, which still has to show the win.
        m.clock().advance(5000);  // no presentation timer comes back to life
        QCOMPARE(w.LABWIN->text(), QString::number(win));
        w.cancelbet->click();
        // Opening takes win off, the second Quick Credit is counted as 5000, and taking adds
        // 2*win, so the bank ends at bankBefore + 5000 + win while the total won gains win.
        QCOMPARE(s.bank, bankBefore + 5000 + win);
        QCOMPARE(s.totalWon, wonBefore + win);
        QVERIFY(balanced(s));
        pressSpace(w);  // plays again
        QCOMPARE(s.gamesPlayed, gamesBefore + 1);
        QVERIFY(balanced(s));
    }

    void doublingPastTheLimit_data() {
        QTest::addColumn<int>("stake");
        QTest::addColumn<bool>("refused");
        // After the opening the credit holds 1000 and the total won 500: a
        // guess is played only when the credit could take the doubled stake.
        QTest::newRow("double fits") << 1073741323 << false;
        // 2*1073741323 = 2147482646, and 1000 plus that is 2147483646, within 2147483647; one more
        // credit of stake gives 2147483648, past the limit.
        QTest::newRow("double does not fit") << 1073741324 << true;
    }
    void doublingPastTheLimit() {
        QFETCH(int, stake);
        QFETCH(bool, refused);
        Machine m;
        GameState& s = m.state();
        m.baseWin(stake);
        m.openGamble();
        m.clock().clearLog();
        m.guess(Red, 4);
        if (refused) {
            QCOMPARE(m.messages.size(), size_t{1});
            QCOMPARE(m.messages[0].text,
                     QStringLiteral("Sorry... The credit meter cannot count that high: it stops at 2147483647 "
                                    "credits.\rIt could not take a doubled win: please take the win."));
            // A refused guess draws nothing: no pause is logged and the stake stays at risk for
            // TAKE WIN.
            QVERIFY(m.clock().pauses().empty());
            QCOMPARE(s.atrisk, stake);
            QVERIFY(m.gambleButtonsEnabled());
            m.takeWin();
            QCOMPARE(s.bank, 1000 + stake);
        } else {
            QVERIFY(m.messages.empty());
            QCOMPARE(s.atrisk, 2 * stake);
            QCOMPARE(m.window().risklab->text(), QStringLiteral("At Risk  2147482646"));
        }
        QVERIFY(balanced(s));
    }

    void takingPastTheLimit_data() {
        QTest::addColumn<bool>("creditFull");
        QTest::addColumn<QString>("message");
        QTest::newRow("credit") << true
                                << QStringLiteral("Sorry... The credit meter cannot count that high: it stops at "
                                                  "2147483647 credits.\rPlease collect the credit, then take the win.");
        QTest::newRow("total won") << false
                                   << QStringLiteral("Sorry... The player's total won cannot count that high: it stops "
                                                     "at 2147483647 credits.\rThe amount stays at risk: it cannot be "
                                                     "counted as won.");
    }
    void takingPastTheLimit() {
        QFETCH(bool, creditFull);
        QFETCH(QString, message);
        Machine m;
        GameState& s = m.state();
        m.baseWin(100);
        m.openGamble();
        if (creditFull) {
            // The credit sits 50 below the 32-bit limit, so taking 100 would pass it; invested and
            // won are set so that the balance still holds.
            s.bank = Int32Max - 50;
            s.totalInvested = Int32Max - 50;
            s.totalWon = s.totalWagered;
        } else {
            // Here the total won sits 50 below the limit instead; wagered matches it and invested
            // matches the bank.
            s.totalWon = Int32Max - 50;
            s.totalWagered = Int32Max - 50;
            s.totalInvested = s.bank;
        }
        QVERIFY(balanced(s));
        // A full copy of the state, to show that the refused take changes neither the bank nor the
        // total won.
        const GameState before = s;
        m.takeWin();
        QCOMPARE(m.messages.size(), size_t{1});
        QCOMPARE(m.messages[0].text, message);
        QCOMPARE(s.bank, before.bank);
        QCOMPARE(s.totalWon, before.totalWon);
        QCOMPARE(s.atrisk, 100);
        QVERIFY(m.panelShown());
        QVERIFY(m.gambleButtonsEnabled());
        QVERIFY(!m.window().KeyPreview);
        if (creditFull) {  // with the credit collected the win goes in
            // Collecting by hand also takes the bank off invested, so the balance holds and the
            // 100 now fits.
            s.totalInvested -= s.bank;
            s.bank = 0;
            m.takeWin();
            QCOMPARE(s.bank, 100);
            QVERIFY(!m.panelShown());
        }
        QVERIFY(balanced(s));
    }

    // Red and black come up equally often, each of the eight sectors one time in eight.
    void colourDrawIsFair() {
        platform::VirtualClock clock;
        constexpr int Draws = 16000;
        std::array<int, 17> count{};
        for (int i = 0; i < Draws; ++i) {
            const int position = krovel::drawBallPosition();
            // Only the even sector middles, 2 to 16, may come up.
            QVERIFY(position >= 2 && position <= 16 && position % 2 == 0);
            ++count[position];
        }
        int red = 0;
        // Red positions are 4, 8, 12 and 16.
        for (int p = 4; p <= 16; p += 4) red += count[p];
        const double half = Draws / 2.0;
        // With two equal expected counts both chi-square terms are the same, hence
        // 2*(red-half)^2/half; for 8100 red this is 2*100^2/8000 = 2.5.
        const double colourChi = 2 * std::pow(red - half, 2) / half;
        QVERIFY2(colourChi < 10.83, qPrintable(QStringLiteral("red %1 of %2").arg(red).arg(Draws)));  // p = 0.001, 1 df
        const double eighth = Draws / 8.0;
        double sectorChi = 0;
        // Each of the eight sectors is expected 2000 times.
        for (int p = 2; p <= 16; p += 2) sectorChi += std::pow(count[p] - eighth, 2) / eighth;
        QVERIFY2(sectorChi < 24.32, qPrintable(QString::number(sectorChi)));  // p = 0.001, 7 df
    }
};

// Creates the application and runs every private slot of GambleTest with its data rows.
QTEST_MAIN(GambleTest)
#include "gamble_test.moc"
