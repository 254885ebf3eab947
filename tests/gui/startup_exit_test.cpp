// Start-up with and without a player file, the space bar, and the exit.

#include <QtTest>

#include <sys/stat.h>

#include "machine/exit_status.h"
#include "platform/sound.h"
#include "players/player_record.h"
#include "support/machine_fixture.h"

using namespace krovel;
using krovel::testing::MachineFixture;

namespace {

// Saves the record through SavePlayerRecord; a failed save marks the running test failed with the
// error text, but QVERIFY2 only returns from this helper, so the caller carries on.
void writeRecord(const QString& file, const PlayerRecord& record) {
    QString error;
    QVERIFY2(SavePlayerRecord(file, record, &error), qPrintable(error));
}

// A failed load logs the error and hands back a default record, so the failure shows up in the
// caller's field comparisons rather than here.
PlayerRecord readRecord(const QString& file) {
    PlayerRecord record;
    QString error;
    if (!LoadPlayerRecord(file, record, &error)) qWarning() << error;
    return record;
}

// Compares cache keys, so it holds only when the label shows this very pixmap or a copy sharing
// its data; equal-looking pixels drawn apart do not match.
bool showsPicture(const QLabel* label, const QPixmap& picture) {
    return label->pixmap().cacheKey() == picture.cacheKey();
}

}  // namespace

// Each slot builds its own MachineFixture, so no state or files carry over from one test to the
// next.
class StartupExitTest : public QObject {
    Q_OBJECT
private slots:
    // With no player file present, start-up must create an empty one and come up with the default
    // settings. It plays exactly one sound, leaves every listed timer off and hides the gamble and
    // feature panels.
    void startWithoutPlayerFile() {
        MachineFixture m;
        m.start();
        krovel::krovel& w = m.window();
        QVERIFY(QFile::exists(m.filePath("zozazi1.vov")));
        QCOMPARE(QFileInfo(m.filePath("zozazi1.vov")).size(), 0);
        // The caption is the fixed label with its padding, followed by an empty name.
        QCOMPARE(w.windowTitle(), QStringLiteral("Current Player       "));
        QCOMPARE(w.PANELBANK->text(), QStringLiteral("0"));
        QCOMPARE(w.Lblcredit->text(), QStringLiteral("$ 0"));
        QCOMPARE(m.state().lines, 20);
        QCOMPARE(m.state().betperline, 1);
        QCOMPARE(m.state().reelSpeed, 1);
        QCOMPARE(m.state().flashon, 21);
        QVERIFY(w.KeyPreview);
        // Each of the 20 line labels must hold its own line picture, index for index.
        for (int i = 1; i <= 20; ++i) QVERIFY(showsPicture(w.l[i], w.linepics[i]));
        QVERIFY(m.messages.empty());
        QCOMPARE(m.sounds.requests().size(), std::size_t(1));
        QCOMPARE(m.sounds.requests()[0].wave, w.wav102.constData());
        QCOMPARE(w.pos(), QPoint(0, 0));
        for (auto* t : {w.Timer1, w.Timer2, w.Timer4, w.Timerwincounter, w.Timerfeature}) QVERIFY(!t->isEnabled());
        QVERIFY(w.pandouble->isHidden());
        QVERIFY(w.SSPanel1->isHidden());
        for (int c = 1; c <= 15; ++c) QVERIFY(w.flasher[c]->isHidden());
    }

    // A stored speed of 0 must be raised to 1, while 2, 4, 8 and 10 load unchanged. The expected
    // captions show names in upper case, e.g. "ann" becomes "ANN".
    void startLoadsPlayerOne_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("storedSpeed");
        QTest::addColumn<int>("speed");
        QTest::addColumn<QString>("caption");
        QTest::newRow("named, speed 0 becomes 1") << "Zeru" << 0 << 1 << "Current Player       ZERU";
        QTest::newRow("speed 2 stays") << "ann" << 2 << 2 << "Current Player       ANN";
        QTest::newRow("speed 4 stays") << "" << 4 << 4 << "Current Player       ";
        QTest::newRow("speed 8 stays") << "Bob" << 8 << 8 << "Current Player       BOB";
        QTest::newRow("speed 10 stays") << "Bob" << 10 << 10 << "Current Player       BOB";
    }
    void startLoadsPlayerOne() {
        QFETCH(QString, name);
        QFETCH(int, storedSpeed);
        QFETCH(int, speed);
        QFETCH(QString, caption);
        MachineFixture m;
        PlayerRecord stored;
        // An empty name leaves the optional name unset, so the caption ends in the label's padding
        // alone.
        if (!name.isEmpty()) stored.name = name;
        stored.bank = 1250;
        stored.reelSpeed = std::int16_t(storedSpeed);
        stored.winCounterOn = 1;
        writeRecord(m.filePath("zozazi1.vov"), stored);
        m.start();
        QCOMPARE(m.window().windowTitle(), caption);
        QCOMPARE(m.state().reelSpeed, speed);
        QCOMPARE(m.window().PANELBANK->text(), QStringLiteral("1250"));
        QCOMPARE(m.window().Lblcredit->text(), QStringLiteral("$ 12.5"));
        QCOMPARE(m.state().winCounterOn, 1);
    }

    // The space bar presses the play button of the current bet per line.
    void spaceBarPressesPlayButton_data() {
        // Bets 1, 2, 3, 5, 10 and 20 map to play buttons 1 to 6; bet 7 has no button, and 0 there
        // means nothing may be pressed.
        QTest::addColumn<int>("bet");
        QTest::addColumn<int>("button");
        QTest::newRow("1") << 1 << 1;
        QTest::newRow("2") << 2 << 2;
        QTest::newRow("3") << 3 << 3;
        QTest::newRow("5") << 5 << 4;
        QTest::newRow("10") << 10 << 5;
        QTest::newRow("20") << 20 << 6;
        QTest::newRow("no such bet") << 7 << 0;
    }
    void spaceBarPressesPlayButton() {
        QFETCH(int, bet);
        QFETCH(int, button);
        MachineFixture m;
        m.start();
        krovel::krovel& w = m.window();
        // Watch the clicks without running games.
        QList<int> pressed;
        // Dropping every connection on each play button stops a press from starting a game; the
        // recorder connected in its place logs only the button's index.
        for (int i = 1; i <= 6; ++i) {
            w.play[i]->disconnect();
            connect(w.play[i], &QAbstractButton::clicked, [&pressed, i] { pressed << i; });
        }
        m.state().betperline = std::int16_t(bet);
        // A non-space key is sent first: the comparison below allows only the bet's own button, so
        // the A key must press nothing.
        QTest::keyClick(&w, Qt::Key_A);
        QTest::keyClick(&w, Qt::Key_Space);
        QCOMPARE(pressed, button ? QList<int>{button} : QList<int>{});

        pressed.clear();
        // Turning KeyPreview off must make the space bar inert. With it back on but all six
        // buttons disabled, the space bar must press nothing either.
        w.KeyPreview = false;
        QTest::keyClick(&w, Qt::Key_Space);
        QVERIFY(pressed.isEmpty());
        w.KeyPreview = true;
        for (int i = 1; i <= 6; ++i) w.play[i]->setEnabled(false);
        QTest::keyClick(&w, Qt::Key_Space);
        QVERIFY(pressed.isEmpty());
    }

    // The exit menu and the window's close box must give the same saved record and the same
    // silence.
    void exitSavesRecordAndSilences_data() {
        QTest::addColumn<bool>("byCloseBox");
        QTest::newRow("exit menu") << false;
        QTest::newRow("close box") << true;
    }
    void exitSavesRecordAndSilences() {
        QFETCH(bool, byCloseBox);
        MachineFixture m;
        m.start();
        krovel::krovel& w = m.window();
        krovel::GameState& s = m.state();
        s.playerName = QStringLiteral("Bob");
        s.gamesPlayed = 2;
        s.bank = 4970;
        s.totalWon = 10;
        s.totalWagered = 40;
        s.totalInvested = 5000;
        s.winCounterOn = 1;
        // Two timers are running and a looping wave is playing, so the exit's effect on each can
        // be checked afterwards.
        w.Timer1->setEnabled(true);
        w.Timer2->setEnabled(true);
        platform::PlayWave(w.wav116, true);
        if (byCloseBox)
            w.close();
        else
            w.mnuexit->trigger();
        QVERIFY(m.programEnded);
        QCOMPARE(m.exitStatus, ExitSaved);
        // The exit stops the looping wave, leaving nothing playing.
        QCOMPARE(platform::playingWave(), nullptr);
        QVERIFY(!w.Timer1->isEnabled());
        QVERIFY(w.Timer2->isEnabled());  // the other timers are left as they are
        PlayerRecord saved = readRecord(m.filePath("zozazi1.vov"));
        QCOMPARE(saved.name.value_or(QString()), QStringLiteral("Bob"));
        QCOMPARE(saved.bank, 4970);
        QCOMPARE(saved.totalInvested, 5000);
        // The reel speed saved is the start-up default of 1, as it was never changed.
        QCOMPARE(saved.reelSpeed, 1);
        // A saved record takes 40 bytes, the same size as the damaged file built in the next test.
        QCOMPARE(QFileInfo(m.filePath("zozazi1.vov")).size(), 40);
        QVERIFY(m.messages.empty());
    }

    // A file that cannot be read: the machine starts with a fresh player,
    // says which file and why, and sets the damaged file aside at the exit
    // instead of overwriting it.
    void damagedPlayerFileIsKept() {
        MachineFixture m;
        // The damaged file matches a record's 40-byte size, so only its contents, not its length,
        // make it unreadable.
        QByteArray damaged(40, '\0');
        damaged[0] = 5;  // no such type tag
        damaged[2] = 0x11;
        {
            QFile f(m.filePath("zozazi1.vov"));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(damaged);
        }
        m.start();
        // A single message must name both the unreadable file and the .bad copy it was moved to.
        QCOMPARE(m.messages.size(), std::size_t(1));
        QVERIFY(m.messages[0].text.contains(QStringLiteral("zozazi1.vov")));
        QVERIFY(m.messages[0].text.contains(QStringLiteral("zozazi1.vov.bad")));
        QCOMPARE(m.state().bank, 0);
        QCOMPARE(m.state().gamesPlayed, 0);
        // Returns an empty array when the copy cannot be opened, so a missing copy fails the
        // comparison.
        auto keptBytes = [&] {
            QFile kept(m.filePath("zozazi1.vov.bad"));
            return kept.open(QIODevice::ReadOnly) ? kept.readAll() : QByteArray();
        };
        QCOMPARE(keptBytes(), damaged);  // set aside before anything can save over it
        // A save through the options window and another at the exit must leave the .bad copy
        // untouched, make no .bad2, and write the new bank of 300 to the player file.
        m.state().bank = 300;
        m.window().mnuplayer->trigger();  // the options window saves the current player
        m.window().mnuexit_Click();
        QCOMPARE(keptBytes(), damaged);
        QVERIFY(!QFile::exists(m.filePath("zozazi1.vov.bad2")));
        QCOMPARE(readRecord(m.filePath("zozazi1.vov")).bank, 300);
    }

    // A named pipe under the player file's name: the machine neither copies
    // it (that would wait for a writer) nor saves over it, and says why at
    // the start, once when play is not being saved, and at the exit.
    // Temporary files of a cut save go at the start.
    void namedPipeAsPlayerFileIsLeftAlone() {
        MachineFixture m;
        // Creates a FIFO under the player file's name; reading it would block until some writer
        // opened it.
        QVERIFY(::mkfifo(QFile::encodeName(m.filePath("zozazi1.vov")).constData(), 0644) == 0);
        // A leftover temporary file named like those an interrupted save leaves; start-up must
        // delete it.
        writeRecord(m.filePath("krovel2.dat~krovel-saving.Ab12Cd"), PlayerRecord{});
        m.start();
        QVERIFY(!QFile::exists(m.filePath("krovel2.dat~krovel-saving.Ab12Cd")));
        QCOMPARE(m.messages.size(), std::size_t(1));
        QVERIFY2(m.messages[0].text.contains(QStringLiteral("zozazi1.vov: it is a named pipe (FIFO)")),
                 qPrintable(m.messages[0].text));
        QVERIFY(m.messages[0].text.contains(QStringLiteral("fresh player")));
        QCOMPARE(m.state().bank, 0);
        // Two coin inserts, and the message count rises by one only, so the unsaved-play warning
        // is given once.
        m.window().COINSIN->click();
        m.window().COINSIN->click();
        QCOMPARE(m.messages.size(), std::size_t(2));
        QVERIFY2(m.messages[1].text.contains(QStringLiteral("Play goes on unsaved")) &&
                     m.messages[1].text.contains(QStringLiteral("named pipe")),
                 qPrintable(m.messages[1].text));
        m.window().mnuexit_Click();
        QVERIFY(m.programEnded);
        QCOMPARE(m.exitStatus, ExitNotSaved);
        QCOMPARE(m.messages.size(), std::size_t(3));
        QVERIFY2(m.messages[2].text.contains(QStringLiteral("could not be saved")) &&
                     m.messages[2].text.contains(QStringLiteral("not written over")) &&
                     m.messages[2].text.contains(QStringLiteral("named pipe")),
                 qPrintable(m.messages[2].text));
        // The pipe must still exist as a non-regular file, and no .bad copy may have been made of
        // it.
        QFileInfo pipe(m.filePath("zozazi1.vov"));
        QVERIFY(pipe.exists() && !pipe.isFile());
        QVERIFY(!QFile::exists(m.filePath("zozazi1.vov.bad")));
    }

    // A save that fails at the exit is told, and the exit still ends, with
    // a status that says the player was not saved.
    void failedSaveAtExitIsTold() {
        MachineFixture m;
        m.start();
        m.state().playerName = QStringLiteral("Thirteen-char");  // over the 12 bytes a record holds
        m.window().mnuexit_Click();
        QVERIFY(m.programEnded);
        QCOMPARE(m.exitStatus, ExitNotSaved);
        // Exactly one message: the exit reports the failed save and then ends.
        QCOMPARE(m.messages.size(), std::size_t(1));
        QVERIFY(m.messages[0].text.contains(QStringLiteral("could not be saved")));
    }
};

// Builds main to create the application and run every private slot in turn; the moc include below
// is needed because the Q_OBJECT class lives in this .cpp file.
QTEST_MAIN(StartupExitTest)
#include "startup_exit_test.moc"
