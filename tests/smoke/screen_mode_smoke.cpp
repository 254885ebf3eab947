// Switches a real X screen (Xorg with the dummy driver, modes 1024x768,
// 800x600 and 640x480) through the display-mode routines and reads the size
// back from the server after each step.

#include "machine/display_mode.h"
#include "platform/screen_mode.h"

#include <QtTest>

class ScreenModeSmoke : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        if (qEnvironmentVariableIsEmpty("DISPLAY")) QSKIP("needs an X display (run under with-xorg-dummy.sh)");
        QCOMPARE(platform::currentScreenSize(), QSize(1024, 768));
    }

    void restoreWithoutChangeLeavesScreen() {
        RestoreRes();
        QCOMPARE(platform::currentScreenSize(), QSize(1024, 768));
    }

    void changeAndRestore() {
        ChangeRes(640, 480);
        QCOMPARE(platform::currentScreenSize(), QSize(640, 480));
        ChangeRes(800, 600);
        QCOMPARE(platform::currentScreenSize(), QSize(800, 600));
        RestoreRes();
        QCOMPARE(platform::currentScreenSize(), QSize(1024, 768));
    }

    void halvesRoundToEven() {
        ChangeRes(640.5f, 480.5f);
        QCOMPARE(platform::currentScreenSize(), QSize(640, 480));
        RestoreRes();
        QCOMPARE(platform::currentScreenSize(), QSize(1024, 768));
    }

    void sizeNotOfferedChangesNothing() {
        ChangeRes(800, 600);
        ChangeRes(1000, 700);
        QCOMPARE(platform::currentScreenSize(), QSize(800, 600));
        RestoreRes();
        QCOMPARE(platform::currentScreenSize(), QSize(1024, 768));
    }

    void cleanupTestCase() { RestoreRes(); }
};

QTEST_GUILESS_MAIN(ScreenModeSmoke)
#include "screen_mode_smoke.moc"
