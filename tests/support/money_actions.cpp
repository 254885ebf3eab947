/*
 * Drives the money-moving actions in two steps. prepareMoneyAction does the lead-up, such as a
 * winning game followed by Double for the gambles, and performMoneyAction plays only the part
 * whose pumps a test watches. Both gamble cases force ball position 4 before the guess, so the
 * outcome is fixed.
 */
#include "support/money_actions.h"

#include "machine/gamble/gamble_draw.h"
#include "support/known_stops.h"

namespace krovel::testing {

void prepareMoneyAction(MachineFixture& m, MoneyAction action) {
    if (action == MoneyAction::Feature) m.window().ways[1]->click();
    if (action == MoneyAction::GambleWon || action == MoneyAction::GambleLost) {
        m.playWithStops(1, FiftyOnOneLine);
        m.window().doublebutton->click();
    }
}

void performMoneyAction(MachineFixture& m, MoneyAction action) {
    switch (action) {
        case MoneyAction::BaseWin:
            m.playWithStops(1, FiftyOnOneLine);
            break;
        case MoneyAction::Feature:
            m.playWithStops(1, FewWinsTrigger);
            // Waiting on programEnded as well means an ended program stops the wait instead of
            // pumping on.
            m.clock().advanceUntil([&m] { return m.programEnded || !m.window().featureUnderWay(); }, 600000, 1000);
            break;
        case MoneyAction::GambleWon:
            forceNextBallDraw(4);  // red
            m.window().betred->click();
            break;
        case MoneyAction::GambleLost:
            forceNextBallDraw(4);  // red, and the guess is black
            m.window().betblack->click();
            break;
        case MoneyAction::CollectInGame:
            // At the reel stop's pump: the bet is booked, the win not yet paid.
            m.clock().atNextDoEvents([&m] { m.clock().atNextDoEvents([&m] { m.window().mnuzerocredit->trigger(); }); });
            m.playWithStops(1, FiftyOnOneLine);
            break;
    }
}

void addMoneyActionRows() {
    QTest::addColumn<MoneyAction>("action");
    QTest::newRow("winning base game") << MoneyAction::BaseWin;
    QTest::newRow("whole feature") << MoneyAction::Feature;
    QTest::newRow("gamble won") << MoneyAction::GambleWon;
    QTest::newRow("gamble lost") << MoneyAction::GambleLost;
}

}  // namespace krovel::testing
