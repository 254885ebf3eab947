// The player's record on disk follows the money: after each game's
// hand-over, a paid feature, the end of a gamble, COINS, Quick Credit,
// Collect and a changed setting in the options window it is the player's
// record; while money is in motion it is what the exit would save; a failing
// commit is told once while play goes on.

#include <QtTest>
#include <functional>

#include "machine/gamble/gamble_draw.h"
#include "players/options_window.h"
#include "players/player_globals.h"
#include "support/known_stops.h"
#include "support/machine_fixture.h"
#include "support/player_records.h"

using namespace krovel;
using krovel::testing::MachineFixture;
using krovel::testing::Stops;
using krovel::testing::NoWin;
using krovel::testing::FiftyOnOneLine;
using krovel::testing::TriggerWinning22;

namespace {


using Action = std::function<void(MachineFixture&)>;
using Hook = std::function<void()>;
// Sets money in motion and runs the hook while it moves.
using MovingAction = std::function<void(MachineFixture&, Hook)>;

// Red loses on draw 1 (position 2, black) and wins on draw 3 (position 4).
void guessRed(MachineFixture& m, int drawn) {
    forceNextBallDraw(drawn);
    m.window().betred->click();
}

void winThenDouble(MachineFixture& m) {
    m.playWithStops(1, FiftyOnOneLine);
    m.window().doublebutton->press();
}

frmkroveloptions* openOptions(MachineFixture& m) {
    m.window().mnuplayer->trigger();
    return frmkroveloptions::loaded();
}

PlayerRecord fileRecord(MachineFixture& m) {
    PlayerRecord record;
    QString error;
    if (!LoadPlayerRecord(m.filePath(QStringLiteral("zozazi1.vov")), record, &error)) qWarning() << error;
    return record;
}

// Runs fn inside the n-th event pump from now (1 = the next).
void atPump(MachineFixture& m, int n, std::function<void()> fn) {
    if (n <= 1) return m.clock().atNextDoEvents(std::move(fn));
    m.clock().atNextDoEvents([&m, n, fn = std::move(fn)]() mutable { atPump(m, n - 1, std::move(fn)); });
}

}  // namespace

Q_DECLARE_METATYPE(Action)
Q_DECLARE_METATYPE(MovingAction)

class PlayerCommitTest : public QObject {
    Q_OBJECT

private:
    // A machine started on a player whose payback lets the feature through.
    static void start(MachineFixture& m) {
        m.writePlayer(QStringLiteral("zozazi1.vov"), krovel::testing::seasonedPlayer(5000));
        m.start();
    }

private slots:
    void settledMomentIsCommitted_data() {
        QTest::addColumn<Action>("action");
        QTest::newRow("COINS") << Action([](MachineFixture& m) { m.window().COINSIN->click(); });
        QTest::newRow("Quick Credit") << Action([](MachineFixture& m) { m.window().mnuquickcredit->trigger(); });
        QTest::newRow("Collect") << Action([](MachineFixture& m) { m.window().mnuzerocredit->trigger(); });
        QTest::newRow("game without a win") << Action([](MachineFixture& m) { m.playWithStops(2, NoWin); });
        QTest::newRow("game with a win") << Action([](MachineFixture& m) { m.playWithStops(1, FiftyOnOneLine); });
        QTest::newRow("gamble taken") << Action([](MachineFixture& m) {
            winThenDouble(m);
            guessRed(m, 3);
            m.window().cancelbet->click();
        });
        QTest::newRow("gamble lost") << Action([](MachineFixture& m) {
            winThenDouble(m);
            guessRed(m, 1);
        });
        QTest::newRow("feature paid") << Action([](MachineFixture& m) {
            m.playWithStops(1, TriggerWinning22);
            QVERIFY(m.window().featureUnderWay());
            QVERIFY(m.clock().advanceUntil([&] { return !m.window().featureUnderWay(); }, 400000, 100));
        });
        QTest::newRow("reel speed") << Action([](MachineFixture& m) { openOptions(m)->setspeed[4]->click(); });
        QTest::newRow("win counter") << Action([](MachineFixture& m) {
            auto* options = openOptions(m);
            options->wincounter[m.state().winCounterOn == 1 ? 2 : 1]->click();
        });
    }
    void settledMomentIsCommitted() {
        QFETCH(Action, action);
        MachineFixture m;
        start(m);
        const PlayerRecord before = fileRecord(m);
        action(m);
        QVERIFY(m.window().exitRecord() == playerRecordOf(m.state()));  // nothing owed
        const PlayerRecord now = playerRecordOf(m.state());
        QVERIFY(now != before);
        QVERIFY(fileRecord(m) == now);
        QCOMPARE(now.bank - now.totalInvested, now.totalWon - now.totalWagered);
        QVERIFY(m.messages.empty());
    }

    // While money moves (a base game's win on its way to the credit, a
    // triggered feature not yet paid, a guess whose ball runs) the file holds
    // the player as the exit would pay them, and credit added meanwhile
    // reaches it at once.
    void fileHoldsTheExitRecordWhileMoneyMoves_data() {
        QTest::addColumn<MovingAction>("action");
        QTest::newRow("base game before the reels stop") << MovingAction([](MachineFixture& m, Hook during) {
            atPump(m, 2, during);
            m.playWithStops(1, FiftyOnOneLine);
        });
        QTest::newRow("gamble spin") << MovingAction([](MachineFixture& m, Hook during) {
            winThenDouble(m);
            atPump(m, 3, during);
            guessRed(m, 3);
        });
        QTest::newRow("feature triggered, before its first free game")
            << MovingAction([](MachineFixture& m, Hook during) {
                   m.playWithStops(1, TriggerWinning22);
                   during();
               });
    }
    void fileHoldsTheExitRecordWhileMoneyMoves() {
        QFETCH(MovingAction, action);
        MachineFixture m;
        start(m);
        bool moving = false;
        action(m, [&] {
            moving = m.window().exitRecord() != playerRecordOf(m.state());
            QVERIFY(fileRecord(m) == m.window().exitRecord());
            const std::int32_t owedBefore = m.window().exitRecord().bank;
            m.window().mnuquickcredit->trigger();
            QCOMPARE(fileRecord(m).bank, owedBefore + 5000);
            QVERIFY(fileRecord(m) == m.window().exitRecord());
        });
        QVERIFY(moving);
        // An open gamble holds its stake until TAKE  WIN ends it.
        if (!m.window().pandouble->isHidden()) m.window().cancelbet->click();
        QVERIFY(m.clock().advanceUntil(
            [&] { return m.window().exitRecord() == playerRecordOf(m.state()) && !m.window().featureUnderWay(); },
            400000, 100));
        QVERIFY(fileRecord(m) == playerRecordOf(m.state()));
    }

    // A commit that fails is told once, and the game goes on; after a
    // commit that succeeds, a new failure is told again.
    void failedCommitToldOnce() {
        MachineFixture m;
        start(m);
        m.state().playerName = QStringLiteral("Thirteen-char");  // more than a record holds
        m.playWithStops(2, NoWin);
        m.playWithStops(2, NoWin);
        m.window().COINSIN->click();
        QCOMPARE(m.messages.size(), std::size_t(1));
        QVERIFY2(m.messages[0].text.contains(QStringLiteral("zozazi1.vov")), qPrintable(m.messages[0].text));
        QCOMPARE(m.state().gamesPlayed, krovel::testing::seasonedPlayer().gamesPlayed + 2);
        QVERIFY(fileRecord(m).gamesPlayed == krovel::testing::seasonedPlayer().gamesPlayed);

        m.state().playerName = QStringLiteral("Ann");
        m.playWithStops(2, NoWin);
        QVERIFY(fileRecord(m) == playerRecordOf(m.state()));
        m.state().playerName = QStringLiteral("Thirteen-char");
        m.playWithStops(2, NoWin);
        QCOMPARE(m.messages.size(), std::size_t(2));

        m.window().mnuexit_Click();  // the exit still tells of its failed save
        QCOMPARE(m.messages.size(), std::size_t(3));
        QVERIFY(m.programEnded);
    }

    // Over the options window, a failed commit speaks with that window's title.
    void failedCommitOverOptionsUsesItsTitle() {
        MachineFixture m;
        start(m);
        auto* options = openOptions(m);
        QVERIFY(options && options->isVisible());
        m.messages.clear();
        m.state().playerName = QStringLiteral("Thirteen-char");  // more than a record holds
        options->setspeed[4]->click();
        QCOMPARE(m.messages.size(), std::size_t(1));
        QCOMPARE(m.messages[0].title, QStringLiteral("ZUDO Zodore"));
        QVERIFY2(m.messages[0].text.contains(QStringLiteral("could not be saved")), qPrintable(m.messages[0].text));
    }
};

QTEST_MAIN(PlayerCommitTest)
#include "player_commit_test.moc"
