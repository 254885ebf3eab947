// The panels hidden at start-up (the refusal panel, the gamble's banner and
// buttons) take their style sheets when first shown: shown, they look as
// styled, and the meters show their colours and faces from the start.

#include <QtTest>

#include "support/machine_fixture.h"

using krovel::testing::MachineFixture;

namespace {

QColor pixelOf(QWidget* w, QPoint at) { return w->grab().toImage().pixelColor(at); }

}  // namespace

class LateStylesTest : public QObject {
    Q_OBJECT
private slots:
    void hiddenPanelsAreStyledWhenShown() {
        MachineFixture f;
        f.start();
        auto& w = f.window();

        w.SSPanel1->show();
        QCOMPARE(pixelOf(w.SSPanel1, {6, 6}), QColor(0x8b, 0x00, 0x00));  // inside the 3 px border
        QCOMPARE(w.SSPanel1->font().pixelSize(), 18);

        w.pandouble->show();
        w.pandouble->raise();
        for (QPushButton* button : {w.betred, w.cancelbet, w.betblack}) {
            QVERIFY(button->isVisible());
            QCOMPARE(pixelOf(button, {4, button->height() / 2}), QColor(0xe0, 0xe0, 0xe0));
            QCOMPARE(button->font().pixelSize(), 11);
        }
        QCOMPARE(w.risklab->font().pixelSize(), 15);
    }

    void metersHaveTheirFacesFromTheStart() {
        MachineFixture f;
        f.start();
        auto& w = f.window();
        for (QLabel* meter : {w.PANELBANK, w.LABWIN, w.LABLAST}) {
            QCOMPARE(meter->font().family(), QStringLiteral("DejaVu Sans Mono"));
            QCOMPARE(meter->font().pixelSize(), 17);
            QVERIFY(meter->font().bold());
            QCOMPARE(meter->palette().color(QPalette::WindowText), QColor(0xff, 0xe1, 0x4a));
        }
        for (QLabel* meter : {w.lbllast, w.lblwin, w.Lblcredit})
            QCOMPARE(meter->palette().color(QPalette::WindowText), QColor(0x7c, 0xf2, 0x7c));
    }
};

QTEST_MAIN(LateStylesTest)
#include "late_styles_test.moc"
