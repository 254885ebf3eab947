// A player's record is played by one machine at a time. Another machine is
// stood in for by a PlayerSaves of the test's own: its locks conflict with
// the machine's as another process's would.
//
// - A machine whose slot-1 record another machine plays does not start: it
//   says which file and which machine, shows no window, writes no file, and
//   ends with the status of a machine that did not start.
// - The options window does not switch to a slot whose record another
//   machine plays: it says so and stays with the player it has. Once the
//   other machine lets go, the switch goes through, and the machine then
//   holds the new slot's record and no longer the old one's.

#include <QDir>
#include <QtTest>
#include <csignal>
#include <vector>

#include "machine/exit_status.h"
#include "machine/signal_exit.h"
#include "platform/program_end.h"
#include "options_helpers.h"
#include "players/player_saves.h"

using namespace krovel;
using namespace krovel::testing;

namespace {

QString playedHere(const QString& file) {
    return QStringLiteral("This player cannot be played here: the record in %1 is played by the machine running in %2")
        .arg(file, QDir::currentPath());
}

// A machine about to start on slot 1, whose record another machine plays.
struct SlotOneHeldElsewhere {
    SlotOneHeldElsewhere() {
        m.writePlayer(playerFileName(1), seasonedPlayer(1000));
        before = fileBytes(playerFileName(1));
        QString why;
        if (other.claim(playerFileName(1), &why) != RecordLocks::Claim::Claimed) qFatal("the other machine holds nothing");
    }
    MachineFixture m;
    QByteArray before;  // slot 1's file
    PlayerSaves other;
};

}  // namespace

class RecordClaimsTest : public QObject {
    Q_OBJECT
private slots:
    void startRefusedWhileAnotherMachinePlaysTheRecord() {
        SlotOneHeldElsewhere held;
        MachineFixture& m = held.m;
        m.start();
        QVERIFY(m.programEnded);
        QCOMPARE(m.exitStatus, ExitNotStarted);
        QVERIFY(!m.window().isVisible());
        QCOMPARE(m.messages.size(), std::size_t(1));
        QVERIFY2(m.messages[0].text.startsWith(playedHere(playerFileName(1))), qPrintable(m.messages[0].text));
        QCOMPARE(fileBytes(playerFileName(1)), held.before);
        QCOMPARE(QDir::current().entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{playerFileName(1)});
    }

    // A close request or a termination signal while the refusal shows ends
    // the program as refused: no exit of the player runs, nothing is saved.
    void signalWhileTheRefusalShowsSavesNothing() {
        SlotOneHeldElsewhere held;
        MachineFixture& m = held.m;
        exitOnTerminationSignals(m.window());
        std::vector<int> statuses;
        platform::setProgramEndHandler([&](int status) { statuses.push_back(status); });
        platform::setMessagePresenter([&](const platform::Message& message) {
            m.messages.push_back(message);
            m.window().Form_QueryUnload();
            std::raise(SIGTERM);
            m.clock().advance(10);
        });

        m.start();
        platform::setMessagesToStandardError(false);
        QCOMPARE(statuses, std::vector<int>{ExitNotStarted});
        QCOMPARE(m.messages.size(), std::size_t(1));  // the refusal, and no failed save
        QCOMPARE(fileBytes(playerFileName(1)), held.before);
    }

    void switchRefusedToASlotAnotherMachinePlays() {
        MachineFixture m;
        writeSlot(1, playerRecord(QStringLiteral("Ann"), 3, 60, 20, 960, 1000));
        writeSlot(2, playerRecord(QStringLiteral("Bob"), 5, 100, 0, 400, 500));
        PlayerSaves other;
        QString why;
        QCOMPARE(other.claim(playerFileName(2), &why), RecordLocks::Claim::Claimed);
        frmkroveloptions* o = startAndOpen(m);
        QVERIFY(o);
        m.messages.clear();

        o->machine[2]->click();
        QCOMPARE(m.messages.size(), std::size_t(1));
        QCOMPARE(m.messages[0].text,
                 playedHere(playerFileName(2)) + QStringLiteral(".\rThe machine stays with the player it has."));
        QCOMPARE(m.state().playerFile, playerFileName(1));
        QCOMPARE(m.state().bank, 960);
        QVERIFY(o->machine[1]->isChecked() && !o->machine[2]->isChecked());
        QVERIFY(readSlot(2) == playerRecord(QStringLiteral("Bob"), 5, 100, 0, 400, 500));

        // The other machine moves on to another player: the switch goes through.
        other.keepOnlyClaim(playerFileName(6));
        m.messages.clear();
        o->machine[2]->click();
        QCOMPARE(m.state().playerFile, playerFileName(2));
        QCOMPARE(m.state().bank, 400);
        QCOMPARE(other.claim(playerFileName(2), &why), RecordLocks::Claim::Refused);
        QCOMPARE(other.claim(playerFileName(1), &why), RecordLocks::Claim::Claimed);
    }
};

QTEST_MAIN(RecordClaimsTest)
#include "record_claims_test.moc"
