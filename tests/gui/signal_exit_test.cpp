// A termination signal closes the machine through its normal exit, from
// wherever the event loop runs: idle, inside a game's event pump, with the
// gamble open or its ball running. The exit pays what it settles and saves.

#include <QtTest>
#include <csignal>
#include <functional>

#include "machine/exit_status.h"
#include "machine/gamble/gamble_draw.h"
#include "machine/signal_exit.h"
#include "platform/message_box.h"
#include "players/player_globals.h"
#include "support/machine_fixture.h"
#include "support/player_records.h"

using namespace krovel;
using krovel::testing::MachineFixture;

namespace {

constexpr std::array<int, 6> FiftyOnOneLine = {0, 1, 5, 7, 18, 3};  // wins 50 at 20 lines x 1
constexpr std::int32_t Bank = 1000, Bet = 20, Win = 50;

// Raises `signal` in the n-th event pump from now.
void raiseAtPump(MachineFixture& m, int n, int signal) {
    if (n <= 1) return m.clock().atNextDoEvents([signal] { std::raise(signal); });
    m.clock().atNextDoEvents([&m, n, signal] { raiseAtPump(m, n - 1, signal); });
}

using Scenario = std::function<void(MachineFixture&, int signal)>;

}  // namespace

Q_DECLARE_METATYPE(Scenario)

class SignalExitTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { platform::setMessagesToStandardError(false); }

    void signalRunsTheExit_data() {
        QTest::addColumn<Scenario>("scenario");
        QTest::addColumn<int>("signal");
        QTest::addColumn<std::int32_t>("bank");
        QTest::addColumn<std::int32_t>("won");
        const Scenario idle = [](MachineFixture& m, int signal) {
            std::raise(signal);
            m.clock().advance(10);
        };
        const Scenario inGame = [](MachineFixture& m, int signal) {
            raiseAtPump(m, 2, signal);  // the bet is booked, the win not yet in the credit
            m.playWithStops(1, FiftyOnOneLine);
        };
        const Scenario gambleOpen = [](MachineFixture& m, int signal) {
            m.playWithStops(1, FiftyOnOneLine);
            m.window().doublebutton->press();
            std::raise(signal);
            m.clock().advance(10);
        };
        const Scenario gambleSpin = [](MachineFixture& m, int signal) {
            m.playWithStops(1, FiftyOnOneLine);
            m.window().doublebutton->press();
            raiseAtPump(m, 5, signal);
            forceNextBallDraw(3);  // red: the guess wins
            m.window().betred->click();
        };
        for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
            const QByteArray name = signal == SIGTERM ? "SIGTERM" : signal == SIGINT ? "SIGINT" : "SIGHUP";
            QTest::newRow(name + " idle") << idle << signal << Bank << 0;
            QTest::newRow(name + " in a game") << inGame << signal << Bank - Bet + Win << Win;
            QTest::newRow(name + " gamble open") << gambleOpen << signal << Bank - Bet + Win << Win;
            QTest::newRow(name + " gamble spin") << gambleSpin << signal << Bank - Bet + 2 * Win << 2 * Win;
        }
    }
    void signalRunsTheExit() {
        QFETCH(Scenario, scenario);
        QFETCH(int, signal);
        QFETCH(std::int32_t, bank);
        QFETCH(std::int32_t, won);
        MachineFixture m;
        m.writePlayer(QStringLiteral("zozazi1.vov"), krovel::testing::playerRecord(QString(), 0, 0, 0, Bank, Bank, 0, 0));
        m.start();
        exitOnTerminationSignals(m.window());
        scenario(m, signal);

        QVERIFY(m.programEnded);
        QCOMPARE(m.exitStatus, ExitSaved);
        QVERIFY(m.messages.empty());
        PlayerRecord saved;
        QVERIFY(LoadPlayerRecord(m.filePath(QStringLiteral("zozazi1.vov")), saved, nullptr));
        QCOMPARE(saved.bank, bank);
        QCOMPARE(saved.totalWon, won);
        QCOMPARE(saved.bank - saved.totalInvested, saved.totalWon - saved.totalWagered);
    }

    // The exit a signal starts tells of a failed save on standard error, not
    // in a dialog that waits for a click, and by its status.
    void failedSaveIsNotADialog_data() {
        QTest::addColumn<int>("signal");
        QTest::newRow("SIGTERM") << SIGTERM;
        QTest::newRow("SIGINT") << SIGINT;
        QTest::newRow("SIGHUP") << SIGHUP;
    }
    void failedSaveIsNotADialog() {
        QFETCH(int, signal);
        MachineFixture m;
        m.start();
        exitOnTerminationSignals(m.window());
        m.state().playerName = QStringLiteral("Thirteen-char");
        std::raise(signal);
        m.clock().advance(10);
        QVERIFY(m.programEnded);
        QCOMPARE(m.exitStatus, ExitNotSaved);
        QVERIFY(m.messages.empty());
    }
};

QTEST_MAIN(SignalExitTest)
#include "signal_exit_test.moc"
