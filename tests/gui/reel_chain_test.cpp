// The reel chain in the window: the per-game reset before the stops are
// drawn, the draw (fixed by the test or at random), what the reels write into
// the game state, and where the chain ends.

#include <QtTest>
#include <set>

#include "platform/sound.h"
#include "support/machine_fixture.h"

using krovel::testing::MachineFixture;

namespace {
using Stops = std::array<int, 6>;
constexpr Stops NoWin = {0, 2, 1, 2, 1, 4};
}  // namespace

class ReelChainTest : public QObject {
    Q_OBJECT
private slots:
    // What the previous game left on the screen is cleared before the event
    // pump at the end of the reset; the stops are drawn after it.
    void resetBeforeTheDraw() {
        MachineFixture f;
        f.start();
        auto& w = f.window();
        auto& s = f.state();
        s.bank = 100;
        for (int i = 1; i <= 15; ++i) w.flasher[i]->show();
        for (int i = 1; i <= 20; ++i) w.l[i]->hide();
        for (int i = 1; i <= 6; ++i) w.setLineShapeVisible(i, true);
        w.SSPanel1->show();
        s.dovepos[2] = 5;
        s.tallies.tallyjack[3] = 21;
        s.stop = {0, 9, 9, 9, 9, 9};

        bool checked = false;
        f.clock().atNextDoEvents([&] {
            checked = true;
            QCOMPARE(s.flashon, std::int16_t{21});
            for (int i = 1; i <= 15; ++i) {
                QVERIFY(w.flasher[i]->isHidden());
                QCOMPARE(w.flasher[i]->pixmap().cacheKey(), w.ImageList1[15].cacheKey());
            }
            for (int i = 1; i <= 20; ++i) QVERIFY(!w.l[i]->isHidden());
            for (int i = 1; i <= 6; ++i) QVERIFY(!w.Lineflash[i].visible);
            QVERIFY(w.SSPanel1->isHidden());
            QVERIFY(!w.doublebutton->isEnabled());
            QVERIFY(!w.Timer1->isEnabled() && !w.Timer2->isEnabled() && !w.Timer4->isEnabled());
            QCOMPARE(s.dovepos, (std::array<std::int16_t, 6>{}));
            QCOMPARE(s.tallies.tallyjack[3], 0.0);
            QCOMPARE(s.stop, (std::array<std::int16_t, 6>{0, 9, 9, 9, 9, 9}));  // not drawn yet
        });
        f.playWithStops(1, NoWin);
        QVERIFY(checked);
        for (int r = 1; r <= 5; ++r) QCOMPARE(int{s.stop[r]}, NoWin[r]);
    }

    // Stops 1, 1, 1, 1, 1 show two wizards (reels 1 and 3) and a dove mark on reel 5.
    void reelsWriteTheGameState() {
        MachineFixture f;
        f.start();
        auto& s = f.state();
        s.bank = 100;
        f.playWithStops(1, {0, 1, 1, 1, 1, 1});
        QCOMPARE(s.scattercell, (std::array<std::int16_t, 6>{0, 1, 0, 7, 0, 0}));
        QCOMPARE(s.featuretrigger, std::int16_t{1});
        QCOMPARE(s.tallies.tallywand[1], 27.0);
        QCOMPARE(s.tallies.tallyking[3], 35.0);
        QCOMPARE(s.tallies.tallyqueen[3], 16.0);
        for (int r = 1; r <= 5; ++r) QCOMPARE(s.reeltop[r], -1500);
        QCOMPARE(s.scatters, std::int16_t{2});
    }

    // Fixed stops serve one game; then the reels draw 1 to 22 at random.
    void drawsAtRandomUnlessFixed() {
        MachineFixture f;
        f.start();
        auto& s = f.state();
        s.bank = 100000;
        s.totalWagered = 100000000;
        f.playWithStops(1, NoWin);
        std::array<std::set<int>, 6> seen;
        for (int game = 0; game < 60; ++game) {
            f.window().play[1]->press();
            for (int r = 1; r <= 5; ++r) {
                QVERIFY(s.stop[r] >= 1 && s.stop[r] <= 22);
                QCOMPARE(s.reeltop[r], -1500 * s.stop[r]);
                seen[r].insert(s.stop[r]);
            }
            if (f.window().featureUnderWay())  // let the feature pay, then play on
                QVERIFY(f.clock().advanceUntil([&] { return !f.window().featureUnderWay(); }, 600000, 100));
        }
        for (int r = 1; r <= 5; ++r) QVERIFY2(seen[r].size() >= 10, qPrintable(QString::number(r)));
    }

    // In a free game the chain keeps the stops, takes no fixed stops, pauses
    // two seconds after reel 5 and settles nothing.
    void freeGameEndsInThePauseBeforeItsEvaluation() {
        MachineFixture f;
        f.start();
        auto& w = f.window();
        auto& s = f.state();
        s.stop = {0, 21, 5, 9, 2, 10};
        s.dovecell = 5;
        s.lines = 20;
        s.betperline = 1;
        s.featuretrigger = 2;
        w.setForcedStops({0, 1, 1, 1, 1, 1});
        f.clock().clearLog();

        w.ReelResult1();

        QCOMPARE(s.stop, (std::array<std::int16_t, 6>{0, 21, 5, 9, 2, 10}));
        QCOMPARE(s.dovepos, (std::array<std::int16_t, 6>{0, 0, 5, 0, 0, 0}));
        QCOMPARE(s.tallies.tallyqueen[4], 131.5);
        QCOMPARE(s.tallies.tallyjack[1], 127.5);
        QCOMPARE(s.gamesPlayed, 0);
        QCOMPARE(f.clock().pauses().front(), 2000);
        QCOMPARE(w.takeForcedStops(), (std::array<int, 6>{0, 1, 1, 1, 1, 1}));
    }
};

QTEST_MAIN(ReelChainTest)
#include "reel_chain_test.moc"
