// Coins, quick credit, collect, the line buttons and the play buttons, driven
// through the real buttons and menu commands of the machine.

#include <QApplication>
#include <QtTest>
#include <limits>

#include "platform/sound.h"
#include "support/machine_fixture.h"

using krovel::testing::MachineFixture;

namespace {

// Limits of the 32-bit meters, used by the overflow rows to sit exactly at or one step past the
// edge.
constexpr std::int32_t Max32 = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t Min32 = std::numeric_limits<std::int32_t>::min();

// Stops of a game that wins nothing on any number of lines.
constexpr std::array<int, 6> NoWinStops = {0, 2, 1, 2, 1, 4};
// Stops of a trigger game without win.
constexpr std::array<int, 6> TriggerStops = {0, 19, 1, 1, 1, 1};

// The space key goes to the focused widget when it belongs to the machine window, otherwise to the
// window itself, so the key never lands in another top-level window.
void pressSpace(krovel::krovel& w) {
    QWidget* target = QApplication::focusWidget();
    QTest::keyClick(target && target->window() == &w ? target : &w, Qt::Key_Space);
}

// Compares cache keys, so it is true only when the label shows that very pixmap or a copy sharing
// its data; equal-looking pictures do not count.
bool sameAs(const QLabel* label, const QPixmap& picture) { return label->pixmap().cacheKey() == picture.cacheKey(); }

// Compares the wave pointer of the newest sound request with the array's data, so only a request
// for that same buffer matches; an empty log gives false.
bool lastSoundIs(const MachineFixture& f, const QByteArray& wave) {
    const auto& log = f.sounds.requests();
    return !log.empty() && log.back().wave == wave.constData();
}

// Each kind of meter change the overflow test drives through a real control.
enum class Action { Coins, QuickCredit, Collect, Play };

// Maps an Action onto the button, menu command or game that a player would use for it.
void perform(MachineFixture& f, Action action) {
    krovel::krovel& w = f.window();
    switch (action) {
        case Action::Coins: w.COINSIN->press(); break;
        case Action::QuickCredit: w.mnuquickcredit->trigger(); break;
        case Action::Collect: w.mnuzerocredit->trigger(); break;
        case Action::Play: f.playWithStops(1, NoWinStops); break;
    }
}

}  // namespace

// Lets QTest store Action in a data column.
Q_DECLARE_METATYPE(Action)

class PlayControlsTest : public QObject {
    Q_OBJECT
private slots:
    // The bank counts in cents: 5 + 20 = 25 shows as "$ 0.25" in the credit label and "25" on the
    // panel.
    void coinsAddTwentyAndHideThePanel() {
        MachineFixture f;
        f.start();
        auto& w = f.window();
        f.state().bank = 5;
        f.state().totalInvested = 100;
        // A bank of 5 cannot cover the stake, so the press shows the refusal panel and turns
        // KeyPreview off; the coins must undo both.
        w.play[1]->press();  // refused: panel shown, space bar off
        QVERIFY(w.SSPanel1->isVisibleTo(&w));
        w.COINSIN->press();
        QCOMPARE(f.state().bank, 25);
        QCOMPARE(f.state().totalInvested, 120);
        QCOMPARE(w.PANELBANK->text(), QStringLiteral("25"));
        QCOMPARE(w.Lblcredit->text(), QStringLiteral("$ 0.25"));
        QVERIFY(!w.SSPanel1->isVisibleTo(&w));
        QVERIFY(w.KeyPreview);
    }

    // The refusal is told by the panel alone: it must lie above every reel
    // window it crosses, in the stacking and on the screen.
    void theRefusalPanelCoversTheReels() {
        // A bank of 0 makes play[1] certain to be refused.
        MachineFixture f;
        f.start();
        auto& w = f.window();
        f.state().bank = 0;
        w.play[1]->press();
        QVERIFY(w.SSPanel1->isVisibleTo(&w));

        QWidget* client = w.centralWidget();
        const QImage screen = client->grab().toImage();
        const QColor panelRed(0x8b, 0x00, 0x00);
        int reelsCrossed = 0;
        for (int r = 1; r <= 5; ++r) {
            // The overlap of panel and reel, shrunk by 3 pixels on each side so frame edges do not
            // count.
            const QRect overlap = w.SSPanel1->geometry().intersected(w.Picture[r]->geometry()).adjusted(3, 3, -3, -3);
            if (overlap.isEmpty()) continue;
            ++reelsCrossed;
            // Stacking check: the widget on top at the overlap's centre must be the panel itself.
            QCOMPARE(client->childAt(overlap.center()), static_cast<QWidget*>(w.SSPanel1));
            int red = 0;
            for (int y = overlap.top(); y <= overlap.bottom(); ++y)
                for (int x = overlap.left(); x <= overlap.right(); ++x) red += screen.pixelColor(x, y) == panelRed;
            // Screen check: more than half of the overlap's pixels must be the panel's dark red,
            // so a panel drawn beneath a reel fails.
            QVERIFY2(red * 2 > overlap.width() * overlap.height(), qPrintable(QStringLiteral("reel %1").arg(r)));
        }
        // The panel crosses exactly three of the five reels; a change of layout that crosses more
        // or fewer shows here.
        QCOMPARE(reelsCrossed, 3);
    }

    // Quick credit adds 5000 only while the result stays at or below 50000: 45000 + 5000 = 50000
    // is given, 45001 + 5000 = 50001 is refused and leaves the bank as it was.
    void quickCreditUpToTheLimit_data() {
        QTest::addColumn<int>("bank");
        QTest::addColumn<int>("bankAfter");
        QTest::addColumn<bool>("limitMessage");
        QTest::newRow("45000 reaches the limit") << 45000 << 50000 << false;
        QTest::newRow("45001 passes it") << 45001 << 45001 << true;
        QTest::newRow("0") << 0 << 5000 << false;
    }
    void quickCreditUpToTheLimit() {
        QFETCH(int, bank);
        QFETCH(int, bankAfter);
        QFETCH(bool, limitMessage);
        MachineFixture f;
        f.start();
        auto& w = f.window();
        f.state().bank = bank;
        f.state().totalInvested = 7;
        // Starts from the state of a refused bet with music playing, so the test sees what quick
        // credit clears.
        w.KeyPreview = false;  // as after a refused bet
        w.SSPanel1->show();
        platform::PlayWave(w.wav102, true);

        w.mnuquickcredit->trigger();

        QVERIFY(!f.sounds.requests().empty());
        // A request with a null wave stops the sound.
        QCOMPARE(f.sounds.requests().back().wave, nullptr);  // the sound stops either way
        QCOMPARE(f.state().bank, bankAfter);
        // What was put in grows by exactly the credit given: 7 + 5000 in the first row, 7 + 0 when
        // refused.
        QCOMPARE(f.state().totalInvested, 7 + bankAfter - bank);
        // A refused credit never writes the panel, so it keeps the "0" it starts with.
        QCOMPARE(w.PANELBANK->text(), QString::number(limitMessage ? 0 : bankAfter));  // shown only when given
        QCOMPARE(w.KeyPreview, !limitMessage);
        QCOMPARE(w.SSPanel1->isVisibleTo(&w), limitMessage);
        QCOMPARE(f.messages.size(), limitMessage ? size_t{1} : size_t{0});
        if (limitMessage) {
            QCOMPARE(f.messages[0].title, QStringLiteral("RADAZ_IZIVER"));
            QCOMPARE(f.messages[0].text, QStringLiteral("Sorry... You've reached the limit, \rPlease lose some more "
                                                        "first\r(Shouldn't take long !!!)"));
            QCOMPARE(f.messages[0].icon, platform::MessageIcon::Information);
        }
    }

    // Collecting takes the bank off what was put in: 2000 - 1250 = 750, and 1000 - 3000 = -2000,
    // so the total may go below zero.
    void collect_data() {
        QTest::addColumn<int>("bank");
        QTest::addColumn<int>("invested");
        QTest::addColumn<int>("investedAfter");
        QTest::newRow("1250 of 2000") << 1250 << 2000 << 750;
        QTest::newRow("nothing to collect") << 0 << 2000 << 2000;
        QTest::newRow("more than was put in") << 3000 << 1000 << -2000;
    }
    void collect() {
        QFETCH(int, bank);
        QFETCH(int, invested);
        QFETCH(int, investedAfter);
        MachineFixture f;
        f.start();
        auto& w = f.window();
        f.state().bank = bank;
        f.state().totalInvested = invested;
        w.KeyPreview = false;
        platform::PlayWave(w.wav116, true);
        // Cleared after the playing sound is started, so any request the command makes would show.
        f.sounds.clear();

        w.mnuzerocredit->trigger();

        QCOMPARE(f.state().bank, 0);
        QCOMPARE(f.state().totalInvested, investedAfter);
        QCOMPARE(w.PANELBANK->text(), QStringLiteral("0"));
        QCOMPARE(w.Lblcredit->text(), QStringLiteral("$ 0"));
        // Unlike quick credit, collect leaves the sound running and the space bar off.
        QVERIFY(f.sounds.requests().empty());  // the sound goes on
        QVERIFY(!w.KeyPreview);
    }

    void creditAndCollectDoNothingDuringFreeGames() {
        MachineFixture f;
        f.start();
        auto& w = f.window();
        f.state().bank = 1250;
        f.state().totalInvested = 2000;
        // With dovecell set to 1, both menu commands must leave bank, investment and sound alone.
        f.state().dovecell = 1;
        f.sounds.clear();
        w.mnuquickcredit->trigger();
        w.mnuzerocredit->trigger();
        QCOMPARE(f.state().bank, 1250);
        QCOMPARE(f.state().totalInvested, 2000);
        QVERIFY(f.sounds.requests().empty());  // not even the music stops
    }

    void linesSetTheTabsAndHideTheLamps() {
        MachineFixture f;
        f.start();
        auto& w = f.window();
        // Lamps shown and Timer1 running, so the press has something to hide and something to
        // leave alone.
        for (int i = 1; i <= 15; ++i) w.flasher[i]->show();
        w.Timer1->setEnabled(true);

        // ways[3] selects 10 lines.
        w.ways[3]->press();

        QCOMPARE(f.state().lines, std::int16_t{10});
        // Tabs 1 to 10 show their own pictures; tabs 11 to 20 show the pictures 20 places further
        // on, i + 20.
        for (int i = 1; i <= 20; ++i)
            QVERIFY2(sameAs(w.l[i], w.linepics[i <= 10 ? i : i + 20]), qPrintable(QString::number(i)));
        for (int i = 1; i <= 15; ++i) QVERIFY(w.flasher[i]->isHidden());
        // flashon ends at 16, one past the last of the 15 lamps.
        QCOMPARE(f.state().flashon, std::int16_t{16});
        QVERIFY(w.Timer1->isEnabled());  // a running display goes on

        // ways[5] selects 20 lines, and every tab shows its own picture again.
        w.ways[5]->press();
        QCOMPARE(f.state().lines, std::int16_t{20});
        for (int i = 1; i <= 20; ++i) QVERIFY(sameAs(w.l[i], w.linepics[i]));
    }

    // play[6] bets 20 per line on 20 lines, 400 in all; 399 falls one short.
    void creditTest_data() {
        QTest::addColumn<int>("bank");
        QTest::addColumn<bool>("plays");
        QTest::newRow("400 covers 20 x 20") << 400 << true;
        QTest::newRow("399 does not") << 399 << false;
    }
    void creditTest() {
        QFETCH(int, bank);
        QFETCH(bool, plays);
        MachineFixture f;
        f.start();
        auto& w = f.window();
        auto& s = f.state();
        s.bank = bank;
        // Leftovers of an earlier game that the click clears whatever the credit.
        s.lastwin = s.featurewin = s.featuretotal = s.wincount = 9;
        s.scatters = s.featuretrigger = s.flashcount = s.curline = s.flashon = s.linepasses = 3;
        s.scattercell = {0, 1, 4, 7, 10, 13};
        w.doublebutton->setEnabled(true);
        for (auto* timer : {w.Timer1, w.Timer2, w.Timer4, w.Timerfeature, w.Timerwincounter}) timer->setEnabled(true);
        f.sounds.clear();
        bool countUpRunsInTheGame = false;
        // Records at the game's first event pump whether the count-up timer is still running.
        f.clock().atNextDoEvents([&] { countUpRunsInTheGame = w.Timerwincounter->isEnabled(); });

        // Bet 6 stakes 20 per line on the default 20 lines.
        f.playWithStops(6, NoWinStops);

        QCOMPARE(s.betperline, std::int16_t{20});
        QCOMPARE(s.gamesPlayed, plays ? 1 : 0);
        QCOMPARE(s.bank, plays ? 0 : bank);
        QVERIFY(!w.doublebutton->isEnabled());
        QVERIFY(!w.Timer1->isEnabled() && !w.Timer2->isEnabled() && !w.Timer4->isEnabled());
        QVERIFY(!w.Timerfeature->isEnabled());
        // A count-up still running is left alone.
        QVERIFY(plays ? countUpRunsInTheGame : w.Timerwincounter->isEnabled());
        QCOMPARE(s.featurewin, 0);
        QCOMPARE(s.featuretotal, 0);
        QCOMPARE(s.wincount, 0);
        QCOMPARE(s.linepasses, std::int16_t{0});
        QCOMPARE(s.scattercell, (std::array<std::int16_t, 6>{}));
        // The first sound request the click makes is a stop.
        QCOMPARE(f.sounds.requests().front().wave, nullptr);  // StopSound first
        QVERIFY(w.COINSIN->isEnabled());
        QCOMPARE(w.KeyPreview, plays);
        QCOMPARE(w.SSPanel1->isVisibleTo(&w), !plays);
        if (!plays) {
            QCOMPARE(s.lastwin, 0);
            QCOMPARE(s.scatters, std::int16_t{0});
            QCOMPARE(s.curline, std::int16_t{6});  // the loop over the five scatter cells
            // A refusal makes just two sound requests: the stop, then wav113.
            QCOMPARE(f.sounds.requests().size(), size_t{2});
            QVERIFY(lastSoundIs(f, w.wav113));
            QVERIFY(f.messages.empty());
            for (int i = 1; i <= 6; ++i) QVERIFY(w.play[i]->isEnabled());
        }
    }

    // Every control is checked from inside the game at its first event pump, while the reels are
    // still running.
    void controlsLockedDuringTheGame() {
        MachineFixture f;
        f.start();
        auto& w = f.window();
        f.state().bank = 100;
        bool seen = false;
        f.clock().atNextDoEvents([&] {  // the per-game reset's event pump
            seen = true;
            for (int i = 1; i <= 6; ++i) QVERIFY(!w.play[i]->isEnabled());
            for (int i = 1; i <= 5; ++i) QVERIFY(!w.ways[i]->isEnabled());
            QVERIFY(!w.COINSIN->isEnabled());
            QVERIFY(!w.doublebutton->isEnabled());
            QVERIFY(!w.KeyPreview);
            QCOMPARE(w.LABWIN->text(), QStringLiteral("Good Luck"));
            QCOMPARE(w.lblwin->text(), QString());
            w.play[2]->press();  // disabled: nothing happens
            // Neither the disabled button nor the space bar may start a second game; gamesPlayed
            // stays 1 below.
            pressSpace(w);
        });
        f.playWithStops(1, NoWinStops);
        QVERIFY(seen);
        QCOMPARE(f.state().gamesPlayed, 1);
        for (int i = 1; i <= 6; ++i) QVERIFY(w.play[i]->isEnabled());
        for (int i = 1; i <= 5; ++i) QVERIFY(w.ways[i]->isEnabled());
        QVERIFY(w.COINSIN->isEnabled());
        QVERIFY(w.KeyPreview);
    }

    // The space bar through the steps that turn it on and off.
    void spaceBarFollowsKeyPreview() {
        MachineFixture f;
        f.start();
        auto& w = f.window();
        auto& s = f.state();
        QVERIFY(w.KeyPreview);
        s.bank = 10;

        // Bank 10 cannot pay 1 per line on 20 lines, which is 20, so the space bar's bet is
        // refused.
        pressSpace(w);  // 1 x 20 lines: refused
        QCOMPARE(s.gamesPlayed, 0);
        QVERIFY(!w.KeyPreview);
        // ways[2] selects 5 lines but leaves the space bar off.
        w.ways[2]->press();  // a line button does not turn it on
        QVERIFY(!w.KeyPreview);
        pressSpace(w);
        QCOMPARE(s.gamesPlayed, 0);

        // Coins make the bank 30 and turn the space bar back on; 1 x 5 lines then leaves 25.
        w.COINSIN->press();
        QVERIFY(w.KeyPreview);
        // The forced stops hold for one game only, so they are set again before each press.
        w.setForcedStops(NoWinStops);
        pressSpace(w);  // 1 x 5 lines
        QCOMPARE(s.gamesPlayed, 1);
        QCOMPARE(s.bank, 25);
        QVERIFY(w.KeyPreview);

        // With 5 per line the space bar presses play(4).
        f.playWithStops(4, NoWinStops);
        QCOMPARE(s.betperline, std::int16_t{5});
        QCOMPARE(s.bank, 0);
        w.setForcedStops(NoWinStops);
        pressSpace(w);
        QCOMPARE(s.gamesPlayed, 2);
        QVERIFY(!w.KeyPreview);  // refused again
        w.mnuquickcredit->trigger();
        QVERIFY(w.KeyPreview);
        w.setForcedStops(NoWinStops);
        pressSpace(w);
        QCOMPARE(s.gamesPlayed, 3);
        // Quick credit refills 5000, the space bar plays 25 again, 4975 remain.
        QCOMPARE(s.bank, 5000 - 25);
    }

    void triggerGameKeepsTheControlsLocked() {
        MachineFixture f;
        f.start();
        auto& w = f.window();
        auto& s = f.state();
        s.bank = 1000;
        s.totalWagered = 1000000;  // low payback: the feature is granted
        std::vector<bool> keyPreviewInPumps;
        // The hook puts itself back after each pump until four values are recorded.
        std::function<void()> watch = [&] {
            keyPreviewInPumps.push_back(w.KeyPreview);
            if (keyPreviewInPumps.size() < 4) f.clock().atNextDoEvents(watch);
        };
        f.clock().atNextDoEvents(watch);

        f.playWithStops(1, TriggerStops);

        // featuretrigger 2 marks the feature as granted.
        QCOMPARE(s.featuretrigger, std::int16_t{2});
        // Reset, reel stop, the two fanfares: the space bar is off in all of them.
        QCOMPARE(keyPreviewInPumps, (std::vector<bool>{false, false, false, false}));
        QVERIFY(!w.KeyPreview);
        for (int i = 1; i <= 6; ++i) QVERIFY(!w.play[i]->isEnabled());
        for (int i = 1; i <= 5; ++i) QVERIFY(!w.ways[i]->isEnabled());
        QVERIFY(!w.COINSIN->isEnabled());
        QVERIFY(!w.doublebutton->isEnabled());
        // With every control locked after the trigger, the space bar starts no game.
        pressSpace(w);
        QCOMPARE(s.gamesPlayed, 1);
    }

    // No addition may carry the credit or what was put in past 32 bits.
    void meterOverflowRefused_data() {
        QTest::addColumn<Action>("action");
        QTest::addColumn<int>("bank");
        QTest::addColumn<int>("invested");
        QTest::addColumn<bool>("refused");
        QTest::newRow("coins to the top") << Action::Coins << Max32 - 20 << 0 << false;
        QTest::newRow("coins past the credit's top") << Action::Coins << Max32 - 19 << 0 << true;
        QTest::newRow("coins past what was put in") << Action::Coins << 0 << Max32 - 10 << true;
        QTest::newRow("quick credit past what was put in") << Action::QuickCredit << 0 << Max32 - 4999 << true;
        QTest::newRow("collect below the bottom") << Action::Collect << 100 << Min32 + 99 << true;
        QTest::newRow("a game whose win could pass the top") << Action::Play << Max32 - 1000 << 0 << true;
        QTest::newRow("a game whose win fits") << Action::Play << Max32 - 404000 << 0 << false;
    }
    void meterOverflowRefused() {
        QFETCH(Action, action);
        QFETCH(int, bank);
        QFETCH(int, invested);
        QFETCH(bool, refused);
        MachineFixture f;
        f.start();
        auto& s = f.state();
        s.bank = bank;
        s.totalInvested = invested;
        // A known wager total, so a refused row can show it was left alone.
        s.totalWagered = 1000;

        perform(f, action);

        QCOMPARE(f.messages.size(), refused ? size_t{1} : size_t{0});
        if (refused) {
            QCOMPARE(f.messages[0].title, QStringLiteral("RADAZ_IZIVER"));
            QCOMPARE(s.bank, bank);
            QCOMPARE(s.totalInvested, invested);
            QCOMPARE(s.totalWagered, 1000);
            QCOMPARE(s.gamesPlayed, 0);
            // A refusal leaves the play buttons usable.
            for (int i = 1; i <= 6; ++i) QVERIFY(f.window().play[i]->isEnabled());
        } else {
            // Each row not refused must change the bank.
            QVERIFY(s.bank != bank);
        }
    }
};

// QTEST_MAIN runs every private slot, once per data row for those with a _data slot.
QTEST_MAIN(PlayControlsTest)
#include "play_controls_test.moc"
