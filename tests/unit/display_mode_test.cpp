// The display-mode routines without an X display: silent no-ops. Real
// switching is tested against Xorg in tests/smoke.

#include "machine/display_mode.h"
#include "platform/screen_mode.h"

#include <QtTest>
#include <cmath>

class DisplayModeTest : public QObject {
    Q_OBJECT

private slots:
    // DISPLAY is unset before every test, so each platform call below runs without an X display.
    void initTestCase() { qunsetenv("DISPLAY"); }

    void requestedSize_data() {
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        QTest::addColumn<QSize>("size");  // invalid: no request
        QTest::newRow("800 x 600") << 800.0 << 600.0 << QSize(800, 600);
        // 0 by 0 is a request too: it gives QSize(0, 0), not the absence of a request.
        QTest::newRow("configured mode") << 0.0 << 0.0 << QSize(0, 0);
        // Halves round to the even neighbour: 640.5 to 640, 799.5 to 800 and 601.5 to 602.
        QTest::newRow("halves to even, down") << 640.5 << 480.5 << QSize(640, 480);
        QTest::newRow("halves to even, up") << 799.5 << 601.5 << QSize(800, 602);
        QTest::newRow("nearest") << 800.4 << 599.6 << QSize(800, 600);
        // Negative, NaN and oversized coordinates give no request at all.
        QTest::newRow("negative") << -800.0 << 600.0 << QSize(-1, -1);
        QTest::newRow("not a number") << std::nan("") << 600.0 << QSize(-1, -1);
        QTest::newRow("too large") << 800.0 << 1e12 << QSize(-1, -1);
    }
    void requestedSize() {
        QFETCH(double, x);
        QFETCH(double, y);
        QFETCH(QSize, size);
        const auto requested = requestedDisplaySize(x, y);
        // value_or maps an empty result to (-1, -1), the rows' mark for no request.
        QCOMPARE(requested.value_or(QSize(-1, -1)), size);
    }

    void withoutDisplayNothingHappens() {
        // Without a display the size is empty and changeScreenMode fails; ChangeRes and RestoreRes
        // must return quietly, and the size stays empty afterwards.
        QCOMPARE(platform::currentScreenSize(), QSize());
        QVERIFY(!platform::changeScreenMode(800, 600));
        ChangeRes(800, 600);
        ChangeRes(640, 480);
        RestoreRes();
        platform::restoreScreenMode();
        QCOMPARE(platform::currentScreenSize(), QSize());
    }
};

QTEST_GUILESS_MAIN(DisplayModeTest)
#include "display_mode_test.moc"
