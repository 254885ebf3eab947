// The options window's player slots: the activation with its scan, the slot
// switch, the naming, the statistics, the two ways of closing, and failures
// that must never mix two players.

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <memory>

#include <sys/stat.h>

#include "options_helpers.h"
#include "players/player_globals.h"
#include "support/player_records.h"

// Registers PlayerRecord with Qt's metatype system, so that statistics_data can give it a column
// with QTest::addColumn and statistics can read it back with QFETCH.
Q_DECLARE_METATYPE(PlayerRecord)

using namespace krovel::testing;
using krovel::frmkroveloptions;

namespace {

// Every message box raised by the options window is expected to carry this caption;
// firstRunWithNoFiles checks it on the first message.
const QString title = "ZUDO Zodore";

// The six statistics labels without figures, as the activation and the
// switch set them.
const QStringList aloneOnActivation = {"Games Played" + blanks(6),       "Total Wagered" + blanks(5),
                                       "Total Won" + blanks(6),          "Winning/Losing" + blanks(5),
                                       "Returned To Player" + blanks(5), "Total Invested" + blanks(6)};
// The switch pads the bare labels differently from the activation; for example "Games Played" gets
// 10 blanks here against 6 there. Comparing whole lists catches any change to either padding.
const QStringList aloneOnSwitch = {"Games Played" + blanks(10),      "Total Wagered" + blanks(9),
                                   "Total Won" + blanks(10),         "Winning/Losing" + blanks(6),
                                   "Returned To Player" + blanks(1), "Total Invested" + blanks(5)};
// Prefixes that a figure is appended to. statistics builds each expected text as withFigures[i] +
// figures[i], e.g. "Games Played" + 12 blanks + "2". Only the returned label ends in "% " before
// its number.
const QStringList withFigures = {"Games Played" + blanks(12),        "Total Wagered" + blanks(11),
                                 "Total Won" + blanks(19),           "Winning/Losing" + blanks(11),
                                 "Returned To Player" + blanks(5) + "% ", "Total Invested" + blanks(13)};

// Reads the labels in the same order as the three lists above: games, wagered, won,
// winning/losing, returned, invested.
QStringList statisticTexts(const frmkroveloptions& o) {
    return {o.lblgames->text(),   o.lblwager->text(),    o.lbltotalwon->text(),
            o.lblwinlose->text(), o.lblreturned->text(), o.lblinvested->text()};
}

// One caption per player file, read from the slot buttons at indexes 1 to 6; index 0 is not read.
QStringList slotCaptions(const frmkroveloptions& o) {
    QStringList captions;
    for (int n = 1; n <= 6; ++n) captions << o.machine[n]->text();
    return captions;
}

// Returns the first checked slot button, or 0 when none is checked, which is what a freshly built
// window shows.
int selectedSlot(const frmkroveloptions& o) {
    for (int n = 1; n <= 6; ++n)
        if (o.machine[n]->isChecked()) return n;
    return 0;
}

}  // namespace

// init builds a new MachineFixture before each test function and cleanup drops it afterwards.
// Slots are seeded with writeSlot before startAndOpen, so the activation scan finds them.
class OptionsPlayersTest : public QObject {
    Q_OBJECT

    std::unique_ptr<MachineFixture> f;

private slots:
    void init() { f = std::make_unique<MachineFixture>(); }
    void cleanup() { f.reset(); }

    // With no player files at all, opening the options creates all six files, hides the main
    // window and raises exactly one message.
    void firstRunWithNoFiles() {
        auto* o = startAndOpen(*f);
        QVERIFY(o);
        QVERIFY(o->isVisible());
        QVERIFY(f->window().isHidden());
        QCOMPARE(o->pos(), QPoint(0, 0));
        QVERIFY(!f->window().doublebutton->isEnabled());
        QVERIFY(!f->sounds.requests().empty());
        QCOMPARE(f->sounds.requests().back().wave, nullptr);  // the start-up sound was stopped

        for (int n = 1; n <= 6; ++n) QVERIFY2(QFile::exists(playerFileName(n)), qPrintable(playerFileName(n)));
        // Arguments follow the record's order: name, games, wagered, won, credit, invested, reel
        // speed, win counter. A fresh slot holds no name, zero figures and speed 1.
        QCOMPARE(readSlot(1), playerRecord(QString(), 0, 0, 0, 0, 0, 1, 0));
        QCOMPARE(slotCaptions(*o), QStringList(6, QString("No User Yet  ")));
        QCOMPARE(selectedSlot(*o), 0);

        // With the counter off, its caption sits on button 2 and button 1 has none; speed 1 checks
        // speed button 0.
        QVERIFY(o->wincounter[2]->isChecked());
        QCOMPARE(o->wincounter[2]->text(), QString("Wincounter OFF"));
        QCOMPARE(o->wincounter[1]->text(), QString());
        QVERIFY(o->setspeed[0]->isChecked());
        QCOMPARE(o->speedlab->text(), "Current Speed =" + blanks(3) + "1");

        QCOMPARE(f->messages.size(), std::size_t(1));
        QCOMPARE(f->messages[0].title, title);
        // No player is named yet, so the place where the name would go is padding only.
        QCOMPARE(f->messages[0].text, "No Information On" + blanks(6) + blanks(4) + "Yet");
        QCOMPARE(f->messages[0].icon, platform::MessageIcon::Information);
        QCOMPARE(statisticTexts(*o), aloneOnActivation);
        QCOMPARE(o->lblcurrentplayer->text(), "Current Player" + blanks(4));
    }

    // Enter with no slot selected names slot 1 and selects it. The name is stored as typed and
    // shown upper-cased, and the name box is cleared.
    void namingTheFirstSlot() {
        auto* o = startAndOpen(*f);
        f->messages.clear();
        enterName(*o, "ann");

        QCOMPARE(f->state().playerName, std::optional<QString>("ann"));
        // The main window's title uses 7 blanks before the name, and the options' current-player
        // line uses 4.
        QCOMPARE(f->window().windowTitle(), "Current Player" + blanks(7) + "ANN");
        QCOMPARE(readSlot(1).name, std::optional<QString>("ann"));
        QCOMPARE(f->messages.size(), std::size_t(1));
        QCOMPARE(f->messages[0].text, "No Information On" + blanks(5) + "ANN" + blanks(3) + "Yet");
        QCOMPARE(o->lblcurrentplayer->text(), "Current Player" + blanks(4) + "ANN");
        QCOMPARE(o->machine[1]->text(), QString("ANN"));
        QCOMPARE(selectedSlot(*o), 1);
        QCOMPARE(statisticTexts(*o), aloneOnSwitch);
        QCOMPARE(o->player1->text(), QString());
    }

    // Selecting the slot that is already selected runs the switch again
    // (save, load, message) and the slot keeps its mark.
    void theSelectedSlotKeepsItsMark_data() {
        QTest::addColumn<bool>("byNaming");
        QTest::newRow("naming the current slot") << true;
        QTest::newRow("choosing it again") << false;
    }
    // The credit is set to 777 in memory before reselecting; seeing 777 in slot 2's file shows
    // that the switch saved the live state before loading it again.
    void theSelectedSlotKeepsItsMark() {
        QFETCH(bool, byNaming);
        writeSlot(2, playerRecord("ann", 0, 0, 0, 500, 500, 8, 1));
        auto* o = startAndOpen(*f);
        o->machine[2]->click();
        QCOMPARE(selectedSlot(*o), 2);
        f->state().bank = 777;  // to be seen in the file when the switch saves
        f->messages.clear();

        if (byNaming)
            enterName(*o, "Anne");
        else
            o->machine[2]->click();

        QCOMPARE(selectedSlot(*o), 2);
        // Exactly one slot button stays checked, and it is slot 2.
        for (int n = 1; n <= 6; ++n) QCOMPARE(o->machine[n]->isChecked(), n == 2);
        const QString name = byNaming ? "Anne" : "ann";
        QCOMPARE(readSlot(2), playerRecord(name, 0, 0, 0, 777, 500, 8, 1));
        QCOMPARE(f->messages.size(), std::size_t(1));
        QCOMPARE(lastMessage(*f), "No Information On" + blanks(5) + name.toUpper() + blanks(3) + "Yet");
        QCOMPARE(o->lblcurrentplayer->text(), "Current Player" + blanks(4) + name.toUpper());
        // The option frames nested beside the slots keep their own marks.
        QVERIFY(o->wincounter[1]->isChecked() || o->wincounter[2]->isChecked());
        // Checks that some speed button is still checked, whichever it is.
        QVERIFY(std::any_of(o->setspeed.begin(), o->setspeed.end(), [](auto* b) { return b->isChecked(); }));
    }

    // Renaming a player who has games keeps the typed text in the box, unlike naming an empty
    // slot, and keeps the figures on the labels.
    void namingAPlayerWithGamesKeepsTheBox() {
        writeSlot(1, playerRecord("ann", 2, 40, 10, 4970, 5000));
        auto* o = startAndOpen(*f);
        enterName(*o, "Anne");
        QCOMPARE(readSlot(1), playerRecord("Anne", 2, 40, 10, 4970, 5000));
        QCOMPARE(o->machine[1]->text(), QString("ANNE"));
        QCOMPARE(o->player1->text(), QString("Anne"));
        QCOMPARE(o->lblgames->text(), withFigures[0] + "2");
    }

    // Enter on an empty box only reports "Nothing Entered": no name is set and the current-player
    // line stays at its padding.
    void enterOnAnEmptyBox() {
        auto* o = startAndOpen(*f);
        f->messages.clear();
        QTest::keyClick(o->player1, Qt::Key_Return);
        QCOMPARE(lastMessage(*f), QString("Nothing Entered"));
        QCOMPARE(o->machine[1]->text(), QString());
        QCOMPARE(o->lblcurrentplayer->text(), "Current Player" + blanks(2));
        QVERIFY(!f->state().playerName);
    }

    // The limit is counted in Windows-1252 bytes. The euro sign is one byte there, so both
    // 13-character names are one byte too long. The third name holds characters outside that code
    // page and is refused for them instead.
    void namesTheRecordCannotHold_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("tooLong");
        QTest::newRow("13 bytes") << "abcdefghijklm" << true;
        QTest::newRow("13 bytes with a euro sign") << QString::fromUtf8("\u20acbcdefghijklm") << true;
        QTest::newRow("not in Windows-1252") << QString::fromUtf8("Zo\u00eb \u03a9") << false;
    }
    void namesTheRecordCannotHold() {
        QFETCH(QString, name);
        QFETCH(bool, tooLong);
        writeSlot(1, playerRecord("ann", 2, 40, 10, 4970, 5000));
        auto* o = startAndOpen(*f);
        const QByteArray before = fileBytes(playerFileName(1));
        f->messages.clear();
        enterName(*o, name);

        QCOMPARE(f->messages.size(), std::size_t(1));
        if (tooLong)
            QCOMPARE(lastMessage(*f), QString("Name Too Long"));
        else
            QVERIFY2(lastMessage(*f).contains("character"), qPrintable(lastMessage(*f)));
        // After a refusal the old name stays in force, the box is cleared and the file is left
        // byte for byte as it was.
        QCOMPARE(f->state().playerName, std::optional<QString>("ann"));
        QCOMPARE(o->player1->text(), QString());
        QCOMPARE(o->lblcurrentplayer->text(), "Current Player" + blanks(2) + "ANN");
        QCOMPARE(fileBytes(playerFileName(1)), before);
    }

    // Twelve bytes is the largest name that is accepted: each of the accented letters and the euro
    // sign takes one Windows-1252 byte.
    void twelveBytesAreAccepted() {
        auto* o = startAndOpen(*f);
        const QString name = QString::fromUtf8("\u00c9l\u00e9onore\u20ac\u00e0bc");  // 12 Windows-1252 bytes
        enterName(*o, name);
        QCOMPARE(readSlot(1).name, std::optional<QString>(name));
        QCOMPARE(o->machine[1]->text(), name.toUpper());
    }

    // Winning/Losing is credit less invested, e.g. 4970 - 5000 = -30; Returned is won over wagered
    // in whole percent, e.g. 10 / 40 gives 25 and 875 / 1000 gives 87. In the last row 2147483647
    // - (-2147483648) = 4294967295, a result that needs 64 bits.
    void statistics_data() {
        QTest::addColumn<PlayerRecord>("record");
        QTest::addColumn<QStringList>("figures");
        QTest::newRow("a short session") << playerRecord("bob", 2, 40, 10, 4970, 5000) << QStringList{"2", "40", "10", "-30", "25", "5000"};
        QTest::newRow("87.5 percent rounds down") << playerRecord("bob", 50, 1000, 875, 0, 0) << QStringList{"50", "1000", "875", "0", "87", "0"};
        QTest::newRow("nothing won") << playerRecord("bob", 1, 20, 0, 80, 100) << QStringList{"1", "20", "0", "-20", "0", "100"};
        QTest::newRow("credit less invested past 32 bits")
            << playerRecord("bob", 1, 1, 0, 2147483647, -2147483647 - 1)
            << QStringList{"1", "1", "0", "4294967295", "0", "-2147483648"};
    }
    // A player with figures is opened without any message. The activation and the switch give the
    // same statistics but differently padded current-player lines: 4 blanks against 3.
    void statistics() {
        QFETCH(PlayerRecord, record);
        QFETCH(QStringList, figures);
        QStringList expected;
        for (int i = 0; i < 6; ++i) expected << withFigures[i] + figures[i];

        writeSlot(1, record);
        auto* o = startAndOpen(*f);
        QVERIFY(f->messages.empty());
        QCOMPARE(statisticTexts(*o), expected);
        QCOMPARE(o->lblcurrentplayer->text(), "Current Player" + blanks(4) + "BOB");

        // The switch shows the same figures, with its own current-player line.
        writeSlot(2, record);
        o->machine[2]->click();
        QCOMPARE(statisticTexts(*o), expected);
        QCOMPARE(o->lblcurrentplayer->text(), "Current Player" + blanks(3) + "BOB");
    }

    // With nothing wagered the returned label keeps its bare padded text, with no "% " and no
    // figure, while the game count is still shown.
    void gamesWithoutWagersShowNoPercentage() {
        writeSlot(1, playerRecord("bob", 3, 0, 0, 0, 0));
        auto* o = startAndOpen(*f);
        QCOMPARE(o->lblreturned->text(), "Returned To Player" + blanks(5));
        QCOMPARE(o->lblgames->text(), withFigures[0] + "3");
    }

    // A credit of 1250 is shown as "$ 12.5". Speed 8 checks speed button 3 and counter 1 checks
    // win-counter button 1. The focus goes back to the name box.
    void switchingToAPlayerWithGames() {
        writeSlot(1, playerRecord("ann", 2, 40, 10, 4970, 5000, 1, 0));
        writeSlot(2, playerRecord("bob", 9, 90, 120, 1250, 1000, 8, 1));
        auto* o = startAndOpen(*f);
        o->machine[2]->click();

        QCOMPARE(f->state().playerFile, playerFileName(2));
        QCOMPARE(krovel::playerRecordOf(f->state()), playerRecord("bob", 9, 90, 120, 1250, 1000, 8, 1));
        QCOMPARE(f->window().windowTitle(), "Current Player" + blanks(7) + "BOB");
        QCOMPARE(f->window().PANELBANK->text(), QString("1250"));
        QCOMPARE(f->window().Lblcredit->text(), QString("$ 12.5"));
        QVERIFY(o->setspeed[3]->isChecked());
        QVERIFY(o->wincounter[1]->isChecked());
        QCOMPARE(o->wincounter[1]->text(), QString("Wincounter ON"));
        QCOMPARE(o->wincounter[2]->text(), QString());
        QCOMPARE(o->focusWidget(), static_cast<QWidget*>(o->player1));
        // The player left was saved on the way out; the slot captions stay.
        QCOMPARE(readSlot(1), playerRecord("ann", 2, 40, 10, 4970, 5000, 1, 0));
        QCOMPARE(slotCaptions(*o), (QStringList{"ANN", "BOB", "No User Yet  ", "No User Yet  ", "No User Yet  ",
                                                "No User Yet  "}));
    }

    // The option buttons keep the previous player's marks (speed 8, counter on), while the state
    // takes the empty slot's zeros.
    void switchingToASlotWithoutGamesKeepsTheOptions() {
        writeSlot(1, playerRecord("ann", 2, 40, 10, 4970, 5000, 8, 1));
        auto* o = startAndOpen(*f);
        f->messages.clear();
        o->machine[4]->click();

        QCOMPARE(lastMessage(*f), "No Information On" + blanks(5) + blanks(3) + "Yet");
        QCOMPARE(o->lblcurrentplayer->text(), "Current Player" + blanks(4));
        QCOMPARE(statisticTexts(*o), aloneOnSwitch);
        QVERIFY(o->setspeed[3]->isChecked());
        QVERIFY(o->wincounter[1]->isChecked());
        // The loaded values are in force all the same.
        QCOMPARE(f->state().reelSpeed, std::int16_t(0));
        QCOMPARE(f->state().winCounterOn, std::int16_t(0));
        QCOMPARE(f->window().windowTitle(), "Current Player" + blanks(7));
    }

    // A save that runs in the switch's event pump finds the new player in
    // the globals and writes it into its own file.
    void aSaveDuringTheSwitchNeverWritesThePlayerLeftIntoTheNewSlot() {
        // The hook runs savePlayerGlobals inside the switch's event pump. Both files are then
        // expected to be exactly as seeded, so that save wrote bob into slot 2 and never wrote
        // ann's figures there.
        writeSlot(1, playerRecord("ann", 2, 40, 10, 4970, 5000));
        writeSlot(2, playerRecord("bob", 9, 90, 120, 1250, 1000));
        auto* o = startAndOpen(*f);
        bool pumped = false;
        f->clock().atNextDoEvents([&] {
            pumped = true;
            QVERIFY(krovel::testing::savePlayerGlobals(f->state()));
        });
        o->machine[2]->click();
        QVERIFY(pumped);
        QCOMPARE(readSlot(2), playerRecord("bob", 9, 90, 120, 1250, 1000));
        QCOMPARE(readSlot(1), playerRecord("ann", 2, 40, 10, 4970, 5000));
    }

    // The slot 3 file is written with a type tag that no save produces. The scan captions it
    // "Unreadable file", and the activation still loads slot 1.
    void anUnreadableSlotIsCaptionedAndCannotBeEntered() {
        writeSlot(1, playerRecord("ann", 2, 40, 10, 4970, 5000));
        writeSlot(2, playerRecord("bob", 9, 90, 120, 1250, 1000, 8));
        damageSlot(3);
        auto* o = startAndOpen(*f);
        QCOMPARE(o->machine[3]->text(), QString("Unreadable file"));
        QCOMPARE(f->state().playerFile, playerFileName(1));
        QCOMPARE(krovel::playerRecordOf(f->state()), playerRecord("ann", 2, 40, 10, 4970, 5000));

        o->machine[2]->click();
        const QByteArray damaged = fileBytes(playerFileName(3));
        f->messages.clear();
        // Trying to enter the damaged slot from slot 2 raises one message naming the file. The
        // state stays on slot 2 and the damaged file is not rewritten.
        o->machine[3]->click();

        QCOMPARE(f->messages.size(), std::size_t(1));
        QVERIFY2(lastMessage(*f).contains(playerFileName(3)) && lastMessage(*f).contains("damaged"),
                 qPrintable(lastMessage(*f)));
        QCOMPARE(f->state().playerFile, playerFileName(2));
        // Bob stays, and the failed switch sets the reel speed back to 1.
        QCOMPARE(krovel::playerRecordOf(f->state()), playerRecord("bob", 9, 90, 120, 1250, 1000, 1));
        QCOMPARE(selectedSlot(*o), 2);
        QCOMPARE(fileBytes(playerFileName(3)), damaged);
        QCOMPARE(readSlot(2), playerRecord("bob", 9, 90, 120, 1250, 1000, 8));
    }

    // A named pipe under a slot's name is captioned as unreadable: the scan
    // never opens it in a way that waits for a writer.
    void aNamedPipeInASlotDoesNotStopTheScan() {
        writeSlot(1, playerRecord("ann", 2, 40, 10, 4970, 5000));
        // A FIFO with mode 0644 sits under slot 4's name. If the scan opened it and waited for a
        // writer, startAndOpen would never return.
        QVERIFY(::mkfifo(QFile::encodeName(playerFileName(4)).constData(), 0644) == 0);
        auto* o = startAndOpen(*f);
        QCOMPARE(o->machine[4]->text(), QString("Unreadable file"));
        f->messages.clear();
        o->machine[4]->click();
        QCOMPARE(f->messages.size(), std::size_t(1));
        QVERIFY2(lastMessage(*f).contains(playerFileName(4)) && lastMessage(*f).contains("named pipe"),
                 qPrintable(lastMessage(*f)));
        // The refusal names the pipe. The state stays on slot 1, and the pipe is still there and
        // still not a regular file.
        QCOMPARE(f->state().playerFile, playerFileName(1));
        QVERIFY(QFileInfo(playerFileName(4)).exists() && !QFileInfo(playerFileName(4)).isFile());
    }

    // A name longer than the record can hold makes the save of slot 1 fail. The switch then
    // reports slot 1's file, keeps the player left with its name, and sets the reel speed to 1.
    // Slot 2's file stays unchanged.
    void aFailedSaveInTheSwitchStaysWithThePlayerLeft() {
        writeSlot(2, playerRecord("bob", 9, 90, 120, 1250, 1000));
        auto* o = startAndOpen(*f);
        f->state().playerName = "a name far too long";  // no save can store it
        f->state().reelSpeed = 8;
        f->messages.clear();
        o->machine[2]->click();

        QCOMPARE(f->messages.size(), std::size_t(1));
        QVERIFY2(lastMessage(*f).contains(playerFileName(1)), qPrintable(lastMessage(*f)));
        QCOMPARE(f->state().playerFile, playerFileName(1));
        QCOMPARE(f->state().playerName, std::optional<QString>("a name far too long"));
        QCOMPARE(f->state().reelSpeed, std::int16_t(1));
        QCOMPARE(selectedSlot(*o), 1);
        QCOMPARE(readSlot(2), playerRecord("bob", 9, 90, 120, 1250, 1000));
    }

    // The close box clicked while the switch lets pending events run: the
    // window is gone when the pump returns; the main window still shows the
    // new player and nothing touches the window any more.
    void closingTheWindowDuringTheSwitch_data() {
        QTest::addColumn<bool>("byNaming");
        QTest::newRow("switch by a click") << false;
        QTest::newRow("switch by naming the current slot") << true;
    }
    void closingTheWindowDuringTheSwitch() {
        QFETCH(bool, byNaming);
        writeSlot(1, playerRecord("ann", 2, 40, 10, 4970, 5000));
        writeSlot(2, playerRecord("bob", 9, 90, 120, 1250, 1000));
        // QPointer becomes null once the window is deleted. The hook closes the window and flushes
        // deferred deletions inside the pump, so the window disappears in the middle of the
        // switch.
        QPointer<frmkroveloptions> o = startAndOpen(*f);
        f->clock().atNextDoEvents([&] {
            o->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        });

        if (byNaming) {
            o->player1->setText("Anne");
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
            QApplication::sendEvent(o->player1, &enter);  // no release: the box is gone by then
        } else {
            o->machine[2]->click();
        }

        // After the pump the test no longer uses the window, only the main window and the files.
        // Naming renames slot 1 to Anne; a click moves the state to bob in slot 2.
        QVERIFY(o.isNull());
        QCOMPARE(frmkroveloptions::loaded(), nullptr);
        QVERIFY(f->window().isVisible());
        const int slot = byNaming ? 1 : 2;
        const PlayerRecord expected =
            byNaming ? playerRecord("Anne", 2, 40, 10, 4970, 5000) : playerRecord("bob", 9, 90, 120, 1250, 1000);
        QCOMPARE(f->state().playerFile, playerFileName(slot));
        QCOMPARE(readSlot(slot), expected);
        QCOMPARE(f->window().windowTitle(), "Current Player" + blanks(7) + expected.name->toUpper());
        QCOMPARE(f->window().PANELBANK->text(), QString::number(expected.bank));
    }

    // O.K. hides the window but keeps the same instance loaded. It hides flasher 5 and clears the
    // half-typed name.
    void okHidesAndKeepsTheWindow() {
        writeSlot(2, playerRecord("bob", 9, 90, 120, 1250, 1000, 0, 1));
        auto* o = startAndOpen(*f);
        o->machine[2]->click();
        f->window().flasher[5]->show();
        o->player1->setText("half typed");
        o->btnokplayer->click();

        QVERIFY(o->isHidden());
        QCOMPARE(frmkroveloptions::loaded(), o);
        QVERIFY(f->window().isVisible());
        QVERIFY(f->window().flasher[5]->isHidden());
        QCOMPARE(o->player1->text(), QString());
        QCOMPARE(f->state().reelSpeed, std::int16_t(1));  // the saved record still holds 0
        QCOMPARE(readSlot(2).reelSpeed, std::int16_t(0));

        // Options again: the same window, its selection kept, activated anew.
        f->messages.clear();
        // Reopening returns the same instance and keeps slot 2 selected. The activation saves
        // without a message, so the file now holds speed 1.
        QCOMPARE(openOptions(*f), o);
        QCOMPARE(selectedSlot(*o), 2);
        QCOMPARE(readSlot(2).reelSpeed, std::int16_t(1));
        QVERIFY(f->messages.empty());
        QCOMPARE(o->lblcurrentplayer->text(), "Current Player" + blanks(4) + "BOB");
    }

    // The close box clears loaded() at once. The object itself goes only when deferred deletions
    // are processed, which is when the QPointer turns null.
    void theCloseBoxUnloadsTheWindow() {
        auto* o = startAndOpen(*f);
        o->machine[3]->click();
        o->setspeed[4]->click();
        QPointer<frmkroveloptions> closed = o;
        f->window().doublebutton->setEnabled(true);
        o->close();

        QCOMPARE(frmkroveloptions::loaded(), nullptr);
        QVERIFY(f->window().isVisible());
        QVERIFY(!f->window().doublebutton->isEnabled());
        // Speed button 4 stands for reel speed 10, and slot 3's file already holds it when the
        // window closes.
        QCOMPARE(readSlot(3).reelSpeed, std::int16_t(10));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(closed.isNull());

        // The next opening starts from the state the window is built in.
        auto* fresh = openOptions(*f);
        QVERIFY(fresh);
        QCOMPARE(selectedSlot(*fresh), 0);
        QCOMPARE(f->state().playerFile, playerFileName(3));
        QVERIFY(fresh->setspeed[4]->isChecked());
    }

    void failedSavesOnClosingAreReported_data() {
        QTest::addColumn<bool>("closeBox");
        QTest::newRow("O.K.") << false;
        QTest::newRow("close box") << true;
    }
    // Either way of closing reports the failed save exactly once.
    void failedSavesOnClosingAreReported() {
        QFETCH(bool, closeBox);
        auto* o = startAndOpen(*f);
        f->state().playerName = "a name far too long";
        f->messages.clear();
        if (closeBox)
            o->close();
        else
            o->btnokplayer->click();

        QCOMPARE(f->messages.size(), std::size_t(1));
        QVERIFY2(lastMessage(*f).contains("too long"), qPrintable(lastMessage(*f)));
        // O.K. keeps the window open; the close box closes all the same.
        QCOMPARE(o->isVisible(), !closeBox);
        QCOMPARE(f->window().isVisible(), closeBox);
    }

    // In both rows the options request is ignored: during free games (dovecell set) and while the
    // gamble panel is open.
    void optionsDoesNothing_data() {
        QTest::addColumn<bool>("freeGames");
        QTest::newRow("during free games") << true;
        QTest::newRow("while the gamble panel is shown") << false;
    }
    void optionsDoesNothing() {
        QFETCH(bool, freeGames);
        f->start();
        f->window().doublebutton->setEnabled(true);
        if (freeGames)
            f->state().dovecell = 4;
        else {
            f->state().gambleOpen = true;  // as Double leaves it
            f->window().pandouble->show();
        }
        f->sounds.clear();
        // Calls the menu handler directly. No options window is loaded, no sound is requested, and
        // the double button keeps its enabled state.
        f->window().mnuplayer_Click();

        QCOMPARE(frmkroveloptions::loaded(), nullptr);
        QVERIFY(f->sounds.requests().empty());
        QVERIFY(f->window().doublebutton->isEnabled());
        QVERIFY(f->window().isVisible());
    }
};

// QTEST_MAIN creates the application and runs each private slot, with init and cleanup around
// every test. The .moc include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(OptionsPlayersTest)
#include "options_players_test.moc"
