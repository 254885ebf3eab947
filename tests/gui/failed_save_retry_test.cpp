// A save that fails is tried again when the record the file should hold
// changes, not with the same record at every event pump; it is told once, at
// rest, and told again only after a save has worked; the exit's own save
// always writes. The test is linked with mkostemp wrapped, so that a save can
// be made to fail (a full disk) and its attempts counted.

#include <QtTest>
#include <cerrno>

#include "players/player_globals.h"
#include "support/known_stops.h"
#include "support/machine_fixture.h"
#include "support/player_records.h"

using namespace krovel;
using krovel::testing::MachineFixture;
using krovel::testing::NoWin;

namespace {

int saveAttempts = 0;
int saveError = 0;  // the error each save fails with; 0: saves work

}  // namespace

extern "C" {
int __real_mkostemp(char* pattern, int flags);
int __wrap_mkostemp(char* pattern, int flags) {
    ++saveAttempts;
    if (saveError == 0) return __real_mkostemp(pattern, flags);
    errno = saveError;
    return -1;
}
}

class FailedSaveRetryTest : public QObject {
    Q_OBJECT

    static PlayerRecord fileRecord(MachineFixture& m) {
        PlayerRecord record;
        LoadPlayerRecord(m.filePath(QStringLiteral("zozazi1.vov")), record, nullptr);
        return record;
    }
    static void pumpMany() {
        for (int i = 0; i < 50; ++i) platform::doEvents();
    }

private slots:
    void cleanup() { saveError = 0; }

    void triedAgainOnlyWhenTheRecordChanges() {
        MachineFixture m;
        m.writePlayer(QStringLiteral("zozazi1.vov"), krovel::testing::seasonedPlayer(5000));
        m.start();
        const PlayerRecord onDisk = fileRecord(m);

        saveError = ENOSPC;
        saveAttempts = 0;
        m.window().COINSIN->click();
        QCOMPARE(saveAttempts, 1);
        QCOMPARE(m.messages.size(), std::size_t(1));
        QVERIFY2(m.messages[0].text.contains(QStringLiteral("No space left on device")), qPrintable(m.messages[0].text));
        pumpMany();
        QCOMPARE(saveAttempts, 1);

        // A game changes the record once, when its bet is booked; its own
        // event pumps write nothing more.
        m.playWithStops(1, NoWin);
        QCOMPARE(saveAttempts, 2);
        pumpMany();
        QCOMPARE(saveAttempts, 2);
        QCOMPARE(m.messages.size(), std::size_t(1));  // the same reason is not told again
        QVERIFY(fileRecord(m) == onDisk);

        // The disk has room again: the next change is written.
        saveError = 0;
        m.window().COINSIN->click();
        QCOMPARE(saveAttempts, 3);
        QVERIFY(fileRecord(m) == m.window().exitRecord());

        // After a save that worked, a new failure is told again.
        saveError = ENOSPC;
        m.window().COINSIN->click();
        QCOMPARE(m.messages.size(), std::size_t(2));
        pumpMany();
        QCOMPARE(saveAttempts, 4);

        // The exit writes its record although that very record just failed.
        m.window().mnuexit_Click();
        QVERIFY(m.programEnded);
        QCOMPARE(saveAttempts, 5);
        QCOMPARE(m.messages.size(), std::size_t(3));
        QVERIFY(m.messages[2].text.contains(QStringLiteral("could not be saved")));
    }
};

QTEST_MAIN(FailedSaveRetryTest)
#include "failed_save_retry_test.moc"
