// The meters at the top of their signed 32-bit range: a game is played only
// when whatever it can bring, its feature included, fits the meters, and a
// guess only when its win could be paid, so that no payment is ever refused
// once a game or a guess has been played.

#include <QtTest>
#include <limits>

#include "machine/engine/core/game_bounds.h"
#include "machine/gamble/gamble_draw.h"
#include "players/player_globals.h"
#include "support/machine_fixture.h"
#include "support/player_records.h"

using namespace krovel;
using krovel::testing::MachineFixture;

namespace {

constexpr std::int32_t Max = std::numeric_limits<std::int32_t>::max();
// The best feature on one line at 1 a line: five dragons in the trigger game
// and in five free games.
constexpr std::array<int, 6> BestFeatureOnOneLine = {0, 20, 20, 16, 17, 18};
constexpr std::array<int, 6> FiftyOnOneLine = {0, 1, 5, 7, 18, 3};  // at 20 lines
constexpr std::array<int, 6> NoWin = {0, 2, 1, 2, 1, 4};

// A player whose payback lets the feature through, with `bank` in the credit.
void startWithCredit(MachineFixture& m, std::int32_t bank) {
    PlayerRecord r = krovel::testing::seasonedPlayer();
    r.bank = bank;
    m.writePlayer(playerFileName(1), r);
    m.start();
}

PlayerRecord savedRecord(MachineFixture& m) {
    PlayerRecord r;
    QString error;
    if (!LoadPlayerRecord(m.filePath(playerFileName(1)), r, &error)) qFatal("%s", qPrintable(error));
    return r;
}

}  // namespace

class MeterLimitsTest : public QObject {
    Q_OBJECT
private slots:
    void theBestFeatureIsPaidUpToTheLimit_data() {
        QTest::addColumn<std::int32_t>("room");
        QTest::addColumn<bool>("played");
        const std::int32_t best = static_cast<std::int32_t>(highestGameTotal(1, 1));
        QTest::newRow("room for the best game") << best << true;
        QTest::newRow("one credit short") << best - 1 << false;
    }
    void theBestFeatureIsPaidUpToTheLimit() {
        QFETCH(std::int32_t, room);
        QFETCH(bool, played);
        QCOMPARE(highestGameTotal(1, 1), 6000);
        MachineFixture m;
        startWithCredit(m, Max - room);
        const PlayerRecord before = playerRecordOf(m.state());
        m.window().ways[1]->press();
        m.playWithStops(1, BestFeatureOnOneLine);
        if (!played) {
            QCOMPARE(m.messages.size(), std::size_t{1});
            QVERIFY(m.messages[0].text.startsWith(QStringLiteral("Sorry... The credit meter cannot count that high")));
            // Not even the smallest game would fit: collecting is the only way on.
            QVERIFY(m.messages[0].text.endsWith(QStringLiteral("\rPlease collect the credit, then play on.")));
            QVERIFY(playerRecordOf(m.state()) == before);
            QVERIFY(m.window().play[1]->isEnabled());
            return;
        }
        QVERIFY(m.window().featureUnderWay());
        QVERIFY(m.clock().advanceUntil([&] { return !m.window().featureUnderWay(); }, 600000, 500));
        QVERIFY(m.messages.empty());
        const GameState& s = m.state();
        QCOMPARE(s.bank, Max - room - 1 + 6000);
        QCOMPARE(s.totalWon, before.totalWon + 6000);
        QCOMPARE(s.featuretotal, 6000);
        QVERIFY(m.window().doublebutton->isEnabled());
        QVERIFY(savedRecord(m) == playerRecordOf(s));  // committed once paid
        // The whole total may be staked, but a doubled total would not fit.
        m.window().doublebutton->press();
        QCOMPARE(s.atrisk, 6000);
        krovel::forceNextBallDraw(4);
        m.window().betred->click();
        QCOMPARE(m.messages.size(), std::size_t{1});
        QVERIFY(m.messages[0].text.contains(QStringLiteral("could not take a doubled win")));
        QCOMPARE(s.atrisk, 6000);
        m.window().cancelbet->click();
        QCOMPARE(s.bank, Max - room - 1 + 6000);
        QCOMPARE(m.messages.size(), std::size_t{1});
    }

    // A credit meter too full for the game chosen: the refusal offers a smaller
    // stake only when one would be played, and that stake is played.
    void aFullCreditMeterAdvisesOnlyWhatPlays_data() {
        QTest::addColumn<int>("waysButton");
        QTest::addColumn<int>("playButton");
        QTest::addColumn<std::int32_t>("creditRoom");
        QTest::addColumn<std::int32_t>("wonRoom");
        QTest::addColumn<QString>("advice");
        QTest::addColumn<int>("adviceWays");  // the advised stake's buttons, 0 for none
        QTest::addColumn<int>("advicePlay");
        // The most a game brings at 1 a line: 6000 on 1 line, 6240 on 5, 8895 on 10,
        // 10495 on 15, 10720 on 20.
        QTest::newRow("nothing fits") << 1 << 1 << 5999 << Max << "Please collect the credit, then play on." << 0 << 0;
        QTest::newRow("a lower bet") << 5 << 6 << 107200 << Max
                                     << "Please collect the credit or bet at most 10 a line, then play on." << 5 << 5;
        QTest::newRow("fewer lines") << 5 << 1 << 9000 << Max
                                     << "Please collect the credit or play at most 10 lines, then play on." << 3 << 1;
        QTest::newRow("one line") << 2 << 1 << 6100 << Max
                                  << "Please collect the credit or play at most 1 line, then play on." << 1 << 1;
        QTest::newRow("either") << 5 << 2 << 20000 << Max
                                << "Please collect the credit, bet at most 1 a line or play at most 10 lines, then play on."
                                << 5 << 1;
        QTest::newRow("both smaller") << 5 << 6 << 8000 << Max
                                      << "Please collect the credit or play 5 lines at 1 a line, then play on." << 2 << 1;
        QTest::newRow("total won full for any game")
            << 5 << 6 << 107200 << 5999 << "Please collect the credit, then play on." << 0 << 0;
    }
    void aFullCreditMeterAdvisesOnlyWhatPlays() {
        QFETCH(int, waysButton);
        QFETCH(int, playButton);
        QFETCH(std::int32_t, creditRoom);
        QFETCH(std::int32_t, wonRoom);
        QFETCH(QString, advice);
        QFETCH(int, adviceWays);
        QFETCH(int, advicePlay);
        MachineFixture m;
        PlayerRecord r = krovel::testing::seasonedPlayer();
        r.bank = Max - creditRoom;
        r.totalWon = Max - wonRoom;
        m.writePlayer(playerFileName(1), r);
        m.start();
        const PlayerRecord before = playerRecordOf(m.state());
        m.window().ways[waysButton]->press();
        m.playWithStops(playButton, NoWin);
        QCOMPARE(m.messages.size(), std::size_t{1});
        QVERIFY(m.messages[0].text.startsWith(QStringLiteral("Sorry... The credit meter cannot count that high")));
        QVERIFY2(m.messages[0].text.endsWith(QLatin1Char('\r') + advice), qPrintable(m.messages[0].text));
        QVERIFY(playerRecordOf(m.state()) == before);
        if (adviceWays == 0) return;
        m.window().ways[adviceWays]->press();
        m.playWithStops(advicePlay, NoWin);
        QCOMPARE(m.messages.size(), std::size_t{1});
        QCOMPARE(m.state().gamesPlayed, before.gamesPlayed + 1);
    }

    // A guess doubled right up to the limit is paid in full by TAKE  WIN, and
    // by the exit when it comes while the ball runs.
    void aGambleDoubledToTheLimit_data() {
        QTest::addColumn<bool>("exitDuringTheSpin");
        QTest::newRow("take win") << false;
        QTest::newRow("exit while the ball runs") << true;
    }
    void aGambleDoubledToTheLimit() {
        QFETCH(bool, exitDuringTheSpin);
        MachineFixture m;
        startWithCredit(m, 1000);
        GameState& s = m.state();
        m.playWithStops(1, FiftyOnOneLine);
        QCOMPARE(s.lastwin, 50);
        s.bank = Max - 100 + 50;  // after the opening, the credit is Max - 100
        m.window().doublebutton->press();
        QCOMPARE(s.bank, Max - 100);
        if (exitDuringTheSpin) m.clock().atNextDoEvents([&] { m.window().mnuexit->trigger(); });
        krovel::forceNextBallDraw(4);
        m.window().betred->click();
        if (exitDuringTheSpin) {
            QVERIFY(m.programEnded);
            QCOMPARE(savedRecord(m).bank, Max);
        } else {
            QCOMPARE(s.atrisk, 100);
            m.window().cancelbet->click();
            QCOMPARE(s.bank, Max);
            QVERIFY(m.window().pandouble->isHidden());
        }
        QVERIFY(m.messages.empty());
    }

    // Quick Credit while a gamble is open keeps room for the amount at risk.
    void quickCreditLeavesRoomForTheAmountAtRisk() {
        MachineFixture m;
        startWithCredit(m, 0);
        GameState& s = m.state();
        m.window().COINSIN->press();
        m.playWithStops(1, FiftyOnOneLine);
        m.window().doublebutton->press();
        s.atrisk = Max - 4000;  // as if doubled many times
        s.totalWon = 0;
        m.window().mnuquickcredit->trigger();
        QCOMPARE(m.messages.size(), std::size_t{1});
        QVERIFY(m.messages[0].text.contains(QStringLiteral("Please take the win first.")));
        QCOMPARE(s.bank, 0);
        m.window().cancelbet->click();
        QCOMPARE(s.bank, Max - 4000);
    }
};

QTEST_MAIN(MeterLimitsTest)
#include "meter_limits_test.moc"
