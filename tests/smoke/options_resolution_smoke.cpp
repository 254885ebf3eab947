// The screen resolution chosen in the options window, on a real X screen
// (Xorg with the dummy driver, modes 1024x768, 800x600 and 640x480): the
// machine starts, Options opens, "640 X 480  Large" is clicked, and the exit
// returns the screen to its mode.

#include <QAction>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "machine/main_window.h"
#include "platform/message_box.h"
#include "platform/program_end.h"
#include "platform/screen_mode.h"
#include "players/options_window.h"
#include "players/player_record.h"

// Runs in one process against a real X screen, with messages and the program end caught rather
// than shown or acted on.
class OptionsResolutionSmoke : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    // Every message the machine would show is appended here instead of being shown.
    QList<platform::Message> messages;
    // Set by the end handler in place of ending the process, so the test can check what follows
    // the exit.
    bool ended = false;

private slots:
    void initTestCase() {
        if (qEnvironmentVariableIsEmpty("DISPLAY")) QSKIP("needs an X display (run under with-xorg-dummy.sh)");
        // Precondition: the screen starts at 1024x768, the mode the exit must bring back (checked
        // after mnuexit_Click).
        QCOMPARE(platform::currentScreenSize(), QSize(1024, 768));
        QVERIFY(dir.isValid());
        // Working in the temporary folder makes the relative playerFileName(1) read after the exit
        // resolve there.
        QDir::setCurrent(dir.path());
        platform::setMessagePresenter([this](const platform::Message& m) { messages.append(m); });
        platform::setProgramEndHandler([this](int) { ended = true; });
    }

    void largeResolutionUntilTheExit() {
        auto w = std::make_unique<krovel::krovel>();
        w->Form_Load();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));

        w->mnuplayer->trigger();
        krovel::frmkroveloptions* options = krovel::frmkroveloptions::loaded();
        QVERIFY(options);
        QVERIFY(QTest::qWaitForWindowExposed(options));
        QVERIFY(w->isHidden());
        QCOMPARE(messages.size(), 1);  // no games yet

        // The click lands 8 pixels from the left edge at half the button's height.
        QTest::mouseClick(options->SSOption2, Qt::LeftButton, {}, QPoint(8, options->SSOption2->height() / 2));
        QVERIFY(options->SSOption2->isChecked());
        // The screen mode changes as soon as the option is clicked, before OK is pressed.
        QCOMPARE(platform::currentScreenSize(), QSize(640, 480));

        QTest::mouseClick(options->btnokplayer, Qt::LeftButton);
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        // Retried until the window, shown again, has moved to the top-left corner of the smaller
        // screen.
        QTRY_COMPARE(w->frameGeometry().topLeft(), QPoint(0, 0));

        // Because of the end handler, the exit only sets `ended` and leaves the test running.
        w->mnuexit_Click();
        QVERIFY(ended);
        QCOMPARE(platform::currentScreenSize(), QSize(1024, 768));
        PlayerRecord saved;
        QVERIFY(LoadPlayerRecord(playerFileName(1), saved, nullptr));
        QCOMPARE(saved.reelSpeed, std::int16_t(1));
    }

    void cleanupTestCase() {
        // Restores the screen mode even when the test failed before its exit, then removes both
        // handlers.
        platform::restoreScreenMode();
        platform::setMessagePresenter({});
        platform::setProgramEndHandler({});
    }
};

QTEST_MAIN(OptionsResolutionSmoke)
#include "options_resolution_smoke.moc"
