// The player's file always holds what a clean exit would save at that moment.
//
// For a winning base game, a whole feature and a gamble won and lost: one run
// reads the file at every event pump; then, for every pump k, a run with the
// close request delivered at pump k lets the exit save. The bytes the exit
// wrote must be the bytes the file already held at pump k, so a kill or a
// power cut at any moment leaves the file a clean exit would.

#include <QFile>
#include <QtTest>
#include <functional>
#include <optional>

#include "players/player_globals.h"
#include "support/machine_fixture.h"
#include "support/money_actions.h"

using namespace krovel;
using krovel::testing::MachineFixture;

namespace {

using krovel::testing::MoneyAction;

class Run {
public:
    explicit Run(MoneyAction action) : m_action(action) {
        PlayerRecord player = MachineFixture::seasonedPlayer();
        player.bank = 10000;
        player.totalInvested += 10000;
        m.writePlayer(playerFileName(1), player);
        m.start();
        prepareMoneyAction(m, m_action);
    }

    QByteArray fileBytes() {
        QFile f(m.filePath(playerFileName(1)));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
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

private slots:
    void fileHoldsTheExitRecordAtEveryPump_data() { krovel::testing::addMoneyActionRows(); }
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
