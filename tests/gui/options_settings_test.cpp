// The options window's right half (reel speed, win counter, screen
// resolution) and the texts, places and colours of the whole window.

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <memory>

#include "options_helpers.h"

using namespace krovel::testing;
using krovel::frmkroveloptions;

// Each test slot gets its own MachineFixture through init and loses it in cleanup, so no test sees
// the state of the one before it.
class OptionsSettingsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<MachineFixture> f;

private slots:
    // No test may switch the screen of an X session it happens to run in.
    void initTestCase() { qunsetenv("DISPLAY"); }
    // A fresh fixture before every test function and every data row, so values saved by one row
    // cannot leak into the next.
    void init() { f = std::make_unique<MachineFixture>(); }
    void cleanup() { f.reset(); }

    // The five speed buttons in order store the speeds 1, 2, 4, 8 and 10, so the stored speed is
    // not simply the button index plus one.
    void speedOptions_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("speed");
        QTest::newRow("1") << 0 << 1;
        QTest::newRow("2") << 1 << 2;
        QTest::newRow("3") << 2 << 4;
        QTest::newRow("4") << 3 << 8;
        QTest::newRow("5") << 4 << 10;
    }
    void speedOptions() {
        QFETCH(int, index);
        QFETCH(int, speed);
        // The seventh playerRecord value is the saved reel speed and the eighth the win counter,
        // as valuesNoOptionOffers shows; speed 8 here starts the player on the fourth button.
        writeSlot(1, playerRecord("ann", 2, 40, 10, 4970, 5000, 8, 1));
        auto* o = startAndOpen(*f);
        QTest::mouseClick(o->setspeed[index], Qt::LeftButton);
        QCOMPARE(f->state().reelSpeed, std::int16_t(speed));
        // The label shows the 1-based button number and not the stored speed: index 3 stores 8 but
        // reads "Current Speed =   4".
        QCOMPARE(o->speedlab->text(), "Current Speed =" + blanks(3) + QString::number(index + 1));
        // Clicking one speed button leaves exactly that one checked.
        for (int i = 0; i <= 4; ++i) QCOMPARE(o->setspeed[i]->isChecked(), i == index);
        o->btnokplayer->click();
        // The chosen speed reaches the player's file only through the OK button, which writes slot
        // 1 back.
        QCOMPARE(readSlot(1).reelSpeed, std::int16_t(speed));
    }

    void winCounterOptions() {
        writeSlot(1, playerRecord("ann", 2, 40, 10, 4970, 5000, 1, 1));
        auto* o = startAndOpen(*f);
        QVERIFY(o->wincounter[1]->isChecked());
        QCOMPARE(o->wincounter[1]->text(), QString("Wincounter ON"));
        // Only the checked counter button carries a text; the other is blank, and the two swap
        // texts on every change.
        QCOMPARE(o->wincounter[2]->text(), QString());

        QTest::mouseClick(o->wincounter[2], Qt::LeftButton, {}, QPoint(5, 10));
        QCOMPARE(f->state().winCounterOn, std::int16_t(0));
        QCOMPARE(o->wincounter[2]->text(), QString("Wincounter OFF"));
        QCOMPARE(o->wincounter[1]->text(), QString());

        // A programmatic click takes the same path as the mouse click above.
        o->wincounter[1]->click();
        QCOMPARE(f->state().winCounterOn, std::int16_t(1));
        QCOMPARE(o->wincounter[1]->text(), QString("Wincounter ON"));
        QCOMPARE(o->wincounter[2]->text(), QString());
    }

    // Values no option offers: the counter falls back to OFF and stores 0;
    // the speed selects nothing and is kept.
    void valuesNoOptionOffers() {
        // Speed 3 and counter 5 match none of the buttons.
        writeSlot(1, playerRecord("ann", 2, 40, 10, 4970, 5000, 3, 5));
        auto* o = startAndOpen(*f);
        QVERIFY(o->wincounter[2]->isChecked());
        QCOMPARE(f->state().winCounterOn, std::int16_t(0));
        for (int i = 0; i <= 4; ++i) QVERIFY(!o->setspeed[i]->isChecked());
        // No speed button is checked, so the label keeps its design-time text instead of a
        // "Current Speed" line.
        QCOMPARE(o->speedlab->text(), QString("Label1"));
        QCOMPARE(f->state().reelSpeed, std::int16_t(3));
        o->btnokplayer->click();
        QCOMPARE(readSlot(1).winCounterOn, std::int16_t(0));
        QCOMPARE(readSlot(1).reelSpeed, std::int16_t(3));
    }

    // Option 1 picks SSOption1 and option 2 picks SSOption2; the row names repeat the two button
    // texts.
    void screenResolution_data() {
        QTest::addColumn<int>("option");
        QTest::newRow("800 X 600 Small") << 1;
        QTest::newRow("640 X 480  Large") << 2;
    }
    void screenResolution() {
        QFETCH(int, option);
        auto* o = startAndOpen(*f);
        krovel::krovel& w = f->window();
        // Starting away from the origin shows that choosing a resolution moves the window to (0,
        // 0).
        w.move(120, 90);
        // A main window free to take any size takes the outer size it is laid out
        // for, 9765 x 7365 twips, frame and menu bar included.
        const QSize fixedSize = w.size();
        // Lifting both size limits lets the window take the outer size the choice lays out,
        // instead of its own fixed size.
        w.setMinimumSize(0, 0);
        w.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        QTest::mouseClick(option == 1 ? o->SSOption1 : o->SSOption2, Qt::LeftButton, {}, QPoint(5, 10));
        QCOMPARE(w.pos(), QPoint(0, 0));
        // 9765 / 15 = 651 and 7365 / 15 = 491 pixels; both options give this same size.
        QCOMPARE(w.frameGeometry().size(), QSize(651, 491));
        QVERIFY(w.isHidden());  // the new size and place show when the options close

        // The machine's own fixed size wins over the outer size it is laid out for.
        w.setFixedSize(fixedSize);
        // Moved away again so the second check of the position is not passed by the first.
        w.move(120, 90);
        (option == 1 ? o->SSOption1 : o->SSOption2)->click();
        QCOMPARE(w.pos(), QPoint(0, 0));
        QCOMPARE(w.size(), fixedSize);
        // Closing the options shows the main window again, still at the origin.
        o->btnokplayer->click();
        QVERIFY(w.isVisible());
        QCOMPARE(w.pos(), QPoint(0, 0));
    }

    // The chosen resolution lives only as long as the options window stays loaded; it is not saved
    // with the player.
    void theResolutionIsForgottenWhenUnloaded() {
        auto* o = startAndOpen(*f);
        o->SSOption2->click();
        o->btnokplayer->click();
        // While the window is still loaded, opening the options again shows SSOption2 checked.
        QVERIFY(openOptions(*f)->SSOption2->isChecked());
        o->close();
        // After close, a new options window starts with neither resolution checked.
        auto* fresh = openOptions(*f);
        QVERIFY(!fresh->SSOption1->isChecked());
        QVERIFY(!fresh->SSOption2->isChecked());
    }

    void textsPlacesAndColoursOfTheWindow() {
        auto* o = startAndOpen(*f);
        QCOMPARE(o->windowTitle(), QString("Krovel Options"));
        // 9285 / 15 = 619 and 4530 / 15 = 302.
        QCOMPARE(o->size(), QSize(619, 302));  // 9285 x 4530 twips
        QCOMPARE(o->Framemain->title(), QString("Krovel Options"));
        QCOMPARE(o->lblplayername->text(), "Input Player Name" + blanks(37) + "Then Enter");
        QCOMPARE(o->Label9->text(),
                 QString("Current Player can be changed at any time by setting name in text box above and pressing "
                         "ENTER. Alternativly if Player exists just press button bearing players name. "));
        QCOMPARE(o->btnokplayer->text(), QString("O.K. Close Options"));
        QCOMPARE(o->Framecounter->title(), QString("Win Counter"));
        QCOMPARE(o->Frame1->title(), QString("Screen Resolution"));
        QCOMPARE(o->SSOption1->text(), QString("800 X 600 Small"));
        QCOMPARE(o->SSOption2->text(), "640 X 480" + blanks(2) + "Large");
        QCOMPARE(o->Label5->text(), "Note:- Some machine" + blanks(4) + "configurations may not support this function.");
        QCOMPARE(o->Framespeed->title(), QString("Reel Speed"));
        for (int i = 0; i <= 4; ++i) QCOMPARE(o->setspeed[i]->text(), QString::number(i + 1));
        QCOMPARE(o->fastslow->text(), "<<<Faster" + blanks(30) + "Slower>>>");

        // Places in pixels (twips / 15), inside the containing frame.
        QCOMPARE(o->Framemain->geometry(), QRect(0, 8, 617, 289));
        QCOMPARE(o->player1->geometry(), QRect(113, 16, 97, 25));
        QCOMPARE(o->machine[6]->geometry(), QRect(7, 200, 100, 20));
        QCOMPARE(o->lblinvested->geometry(), QRect(133, 200, 167, 20));
        QCOMPARE(o->Framespeed->geometry(), QRect(312, 128, 289, 105));
        QCOMPARE(o->setspeed[4]->geometry(), QRect(168, 24, 25, 20));
        // SSOption2 sits inside Frame1, so any geometry it has counts from that frame's corner.
        QCOMPARE(o->SSOption2->parentWidget(), static_cast<QWidget*>(o->Frame1));
        QCOMPARE(o->wincounter[2]->geometry(), QRect(8, 72, 100, 20));

        // WindowText is the colour labels and button texts are drawn in.
        const auto colour = [](QWidget* widget) { return widget->palette().color(QPalette::WindowText); };
        QCOMPARE(colour(o->lblcurrentplayer), QColor(0, 0, 255));
        QCOMPARE(colour(o->machine[1]), QColor(255, 0, 0));
        QCOMPARE(colour(o->lblreturned), QColor(0, 0, 192));
        QCOMPARE(colour(o->speedlab), QColor(255, 0, 0));
        QCOMPARE(colour(o->Label5), QColor(192, 0, 0));
    }
};

// QTEST_MAIN builds the application and runs every private slot in turn, with init and cleanup
// around each.
QTEST_MAIN(OptionsSettingsTest)
#include "options_settings_test.moc"
