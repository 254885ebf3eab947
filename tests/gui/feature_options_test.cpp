// A feature belongs to the player who triggered it: Options cannot switch
// player from the trigger game until the feature is paid.

#include <QtTest>

#include "players/options_window.h"
#include "support/machine_fixture.h"
#include "support/player_records.h"

using namespace krovel;
using krovel::testing::MachineFixture;

class FeatureOptionsTest : public QObject {
    Q_OBJECT
private slots:
    void optionsWaitForTheFeatureToBePaid() {
        MachineFixture m;
        m.writePlayer(QStringLiteral("zozazi1.vov"), krovel::testing::seasonedPlayer());
        m.start();
        krovel::krovel& w = m.window();
        w.COINSIN->press();
        m.playWithStops(1, {0, 21, 5, 9, 2, 10});
        QCOMPARE(m.state().featuretrigger, 2);
        QCOMPARE(m.state().dovecell, 0);  // before the first free game

        w.mnuplayer->trigger();
        QVERIFY(!frmkroveloptions::loaded() || frmkroveloptions::loaded()->isHidden());
        QVERIFY(w.isVisible());
        QCOMPARE(m.state().playerFile, QStringLiteral("zozazi1.vov"));

        QVERIFY(m.clock().advanceUntil([&] { return w.play[1]->isEnabled(); }, 300000, 100));
        w.mnuplayer->trigger();
        QVERIFY(frmkroveloptions::loaded() && frmkroveloptions::loaded()->isVisible());
        QVERIFY(w.isHidden());
    }
};

QTEST_MAIN(FeatureOptionsTest)
#include "feature_options_test.moc"
