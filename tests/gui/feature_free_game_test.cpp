// One free game's evaluation (walk) and one tick of the feature timer, on a
// state set up directly: what walk leaves for the presentation and how it arms
// the pause before the next free game.

#include <QtTest>

#include "machine/engine/core/reel_outcome.h"
#include "support/machine_fixture.h"

using namespace krovel;
using krovel::testing::MachineFixture;

namespace {

// Puts the kept stops and the dove in cell `dovecell` into the state, with the
// line tallies that the reel chain computes for that free game.
void setFreeGame(GameState& s, std::array<std::int16_t, 6> stops, int dovecell, int lines, int bet) {
    s.stop = stops;
    s.lines = static_cast<std::int16_t>(lines);
    s.betperline = static_cast<std::int16_t>(bet);
    s.dovecell = static_cast<std::int16_t>(dovecell);
    s.featuretrigger = 2;
    const ReelOutcome outcome{s.tallies, s.scatters, s.scattercell, s.dovepos, s.featuretrigger};
    outcome.clear();
    for (int reel = 1; reel <= ReelCount; ++reel) applyReel(reel, s.stop[reel], s.dovecell, outcome, s.reeltop[reel]);
}

using Stops = std::array<std::int16_t, 6>;

}  // namespace

Q_DECLARE_METATYPE(Stops)

class FeatureFreeGameTest : public QObject {
    Q_OBJECT
private slots:
    void walkEvaluatesAndArms_data() {
        QTest::addColumn<Stops>("stops");
        QTest::addColumn<int>("dovecell");
        QTest::addColumn<int>("bet");
        QTest::addColumn<int>("lastwin");
        QTest::addColumn<int>("wintype1");
        QTest::addColumn<int>("featuredelay");
        QTest::addColumn<int>("interval");
        // Line 1: globe, J on reel 2, dove on reel 3, K on reels 4 and 5:
        // K pays three from reel 5 and J three from reel 1; J comes later.
        QTest::newRow("two symbols on line 1") << Stops{0, 20, 5, 1, 3, 2} << 8 << 1 << 10 << 3 << 2 << 1000;
        QTest::newRow("two symbols at 5 a line") << Stops{0, 20, 5, 1, 3, 2} << 8 << 5 << 50 << 3 << 6 << 3000;
        // The dove on reel 4 extends Q's run from reel 1 to four.
        QTest::newRow("Q four with the dove on reel 4") << Stops{0, 20, 3, 2, 1, 1} << 11 << 1 << 15 << 4 << 4 << 2000;
        // The run from reel 1 does not reach the dove on reel 5.
        QTest::newRow("nothing with the dove on reel 5") << Stops{0, 20, 3, 2, 1, 1} << 14 << 1 << 0 << 0 << 2 << 2000;
    }
    void walkEvaluatesAndArms() {
        QFETCH(Stops, stops);
        QFETCH(int, dovecell);
        QFETCH(int, bet);
        QFETCH(int, lastwin);
        QFETCH(int, wintype1);
        QFETCH(int, featuredelay);
        QFETCH(int, interval);
        MachineFixture m;
        m.start();
        krovel::krovel& w = m.window();
        GameState& s = m.state();
        setFreeGame(s, stops, dovecell, 1, bet);
        s.featurewin = 7;
        s.winline.fill(5);  // left by an earlier evaluation
        s.scatters = 2;
        s.doveframe = 17;
        s.countstep = 0;
        // The timer already runs with the interval walk will give it: walk
        // still starts the pause afresh.
        w.Timerfeature->setInterval(interval);
        w.Timerfeature->setEnabled(true);
        m.clock().advance(interval - 300);
        w.Timer1->setEnabled(true);

        w.walk();

        QCOMPARE(s.lastwin, lastwin);
        QCOMPARE(s.featurewin, 7 + lastwin);
        QCOMPARE(s.winline[1], lastwin > 0 ? 1 : 0);
        for (int line = 2; line <= 20; ++line) QCOMPARE(s.winline[line], 0);
        if (lastwin > 0) QCOMPARE(s.wintype[1], wintype1);
        QCOMPARE(s.scatters, 0);
        QCOMPARE(s.curline, 2);  // the line loop ends past the lines played
        QCOMPARE(s.countstep, 1);
        QCOMPARE(s.doveframe, 0);
        QCOMPARE(s.featuredelay, featuredelay);
        QVERIFY(w.Timer4->isEnabled());
        QVERIFY(w.Timerfeature->isEnabled());
        QCOMPARE(w.Timerfeature->interval(), interval);
        QCOMPARE(m.clock().dueTime(*w.Timerfeature), m.clock().now() + interval);
        QCOMPARE(w.Timer1->isEnabled(), lastwin > 0);
        QCOMPARE(w.Timerwincounter->isEnabled(), lastwin > 0);
    }

    // A tick stops the scatter animation and plays free game `dovecell` + 1 on
    // the kept stops: the reel chain pauses 2000 ms and ends in walk.
    void tickPlaysNextFreeGame() {
        MachineFixture m;
        m.start();
        krovel::krovel& w = m.window();
        GameState& s = m.state();
        setFreeGame(s, Stops{0, 20, 3, 2, 1, 1}, 4, 1, 1);
        w.Timer2->setEnabled(true);
        w.Timerfeature->setEnabled(true);
        m.clock().clearLog();

        w.Timerfeature_Timer();

        QCOMPARE(s.dovecell, 5);
        QCOMPARE(s.stop, (Stops{0, 20, 3, 2, 1, 1}));
        QCOMPARE(s.dovepos[2], 5);
        QCOMPARE(s.lastwin, 5);  // Q's three of a kind with the dove on reel 2
        QCOMPARE(m.clock().pauses().size(), std::size_t(1));
        QCOMPARE(m.clock().pauses()[0], 2000);
        QVERIFY(!w.Timer2->isEnabled());
        QVERIFY(w.Timer4->isEnabled());
        QVERIFY(w.Timerfeature->isEnabled());
    }
};

QTEST_MAIN(FeatureFreeGameTest)
#include "feature_free_game_test.moc"
