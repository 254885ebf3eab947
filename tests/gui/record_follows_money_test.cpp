// The player's file always holds what a clean exit would save at that moment.
//
// For a winning base game, a whole feature, a gamble won and lost, and
// Collect during a game:
// - at every pause and every event pump, before the pump's own save runs,
//   the file holds the bytes of the exit's record at that moment: every
//   amount the machine decides is on disk before a pause or a pump shows it;
// - one run reads the file at every event pump; then, for every pump k, a
//   run with the close request delivered at pump k lets the exit save. The
//   bytes the exit wrote must be the bytes the file already held at pump k.
// So a kill or a power cut at any moment leaves the file a clean exit would.

#include <QFile>
#include <QtTest>
#include <functional>
#include <optional>

#include "machine/input_gate.h"
#include "players/player_globals.h"
#include "support/machine_fixture.h"
#include "support/money_actions.h"
#include "support/player_records.h"

using namespace krovel;
using krovel::testing::MachineFixture;

namespace {

using krovel::testing::MoneyAction;

class Run {
public:
    explicit Run(MoneyAction action) : m_action(action) {
        m.writePlayer(playerFileName(1), krovel::testing::seasonedPlayer(10000));
        m.start();
        prepareMoneyAction(m, m_action);
    }

    QByteArray fileBytes() {
        QFile f(m.filePath(playerFileName(1)));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // The bytes a save of the exit's record writes.
    QByteArray exitRecordBytes() {
        return encodePlayerRecord(m.window().exitRecord()).leftJustified(kPlayerRecordSize, '\0');
    }

    // Plays the action with `atPump` run inside each of its pumps (given the
    // pump's number).
    void play(const std::function<void(int)>& atPump) {
        const int start = m.clock().doEventsCount();
        std::function<void()> watch = [&, start] {
            atPump(m.clock().doEventsCount() - start - 1);
            if (!m.programEnded) m.clock().atNextDoEvents(watch);
        };
        m.clock().atNextDoEvents(watch);
        performMoneyAction(m, m_action);
    }

    MachineFixture m;

private:
    MoneyAction m_action;
};

}  // namespace

class RecordFollowsMoneyTest : public QObject {
    Q_OBJECT

    static void addRows() {
        krovel::testing::addMoneyActionRows();
        QTest::newRow("collect during a game") << MoneyAction::CollectInGame;
    }

private slots:
    void fileHoldsTheExitRecordAtEveryPauseAndPump_data() { addRows(); }
    void fileHoldsTheExitRecordAtEveryPauseAndPump() {
        QFETCH(MoneyAction, action);
        Run run(action);
        platform::VirtualClock& clock = run.m.clock();
        int moments = 0;
        QStringList differing;
        clock.watchPausesAndPumps([&] {
            ++moments;
            if (run.fileBytes() == run.exitRecordBytes()) return;
            const PlayerRecord exit = run.m.window().exitRecord();
            const std::optional<PlayerRecord> file = decodePlayerRecord(run.fileBytes());
            differing << QStringLiteral("after %1 pauses and %2 pumps, %3: the file holds credit %4 won %5, "
                                        "the exit would save credit %6 won %7")
                             .arg(clock.pauses().size())
                             .arg(clock.doEventsCount())
                             .arg(QLatin1String(input_gate::nameOf(run.m.window().machineState())))
                             .arg(file ? file->bank : -1)
                             .arg(file ? file->totalWon : -1)
                             .arg(exit.bank)
                             .arg(exit.totalWon);
        });
        run.play([](int) {});
        clock.watchPausesAndPumps({});
        QVERIFY(!run.m.programEnded);
        QVERIFY(moments > 0);
        QVERIFY2(differing.isEmpty(), qPrintable(differing.join(QLatin1Char('\n'))));
    }

    void fileHoldsTheExitRecordAtEveryPump_data() { addRows(); }
    void fileHoldsTheExitRecordAtEveryPump() {
        QFETCH(MoneyAction, action);
        std::vector<QByteArray> atPump;
        QByteArray before;
        {
            Run run(action);
            before = run.fileBytes();
            run.play([&](int) { atPump.push_back(run.fileBytes()); });
            QVERIFY(!run.m.programEnded);
        }
        QVERIFY(!atPump.empty());
        // The action changes the file while it runs, before its outcome shows.
        QVERIFY(atPump.back() != before);
        for (int k = 0; k < int(atPump.size()); ++k) {
            Run run(action);
            run.play([&](int pump) {
                if (pump == k) run.m.window().close();
            });
            QVERIFY2(run.m.programEnded, qPrintable(QStringLiteral("pump %1").arg(k)));
            QVERIFY2(run.fileBytes() == atPump[k], qPrintable(QStringLiteral("pump %1 of %2: the exit saved another record "
                                                                           "than the file held")
                                                                  .arg(k)
                                                                  .arg(atPump.size())));
            QVERIFY(run.m.messages.empty());
        }
    }
};

QTEST_MAIN(RecordFollowsMoneyTest)
#include "record_follows_money_test.moc"
