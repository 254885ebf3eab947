// What each input may do in each state of the machine, written out here as
// the machine must behave, not read from the gate under test: the gate's
// table says so cell by cell, and every money-moving handler, called
// directly (not through a disabled widget) in a state that refuses it,
// leaves the player, the money, the bet and the gamble panel exactly as they
// were. And a secondary window opened in the middle of a game leaves the
// game's player and money as the undisturbed game.

#include <QtTest>
#include <algorithm>
#include <functional>
#include <vector>

#include "info/about_window.h"
#include "machine/gamble/gamble_draw.h"
#include "machine/input_gate.h"
#include "players/options_window.h"
#include "players/player_globals.h"
#include "support/known_stops.h"
#include "support/machine_fixture.h"
#include "support/player_records.h"

using namespace krovel;
using krovel::testing::MachineFixture;
using krovel::testing::Stops;
using krovel::testing::FiftyOnOneLine;
using krovel::testing::FewWinsTrigger;

namespace {

// The inputs that act in each state; every other input is refused there.
struct StateInputs {
    MachineState state;
    std::vector<Input> acting;
};

const std::vector<StateInputs>& actingInputs() {
    static const std::vector<StateInputs> table = {
        {MachineState::Idle,
         {Input::Play, Input::SpaceBar, Input::Lines, Input::Coins, Input::Double, Input::MenuAbout,
          Input::MenuCollect, Input::MenuPaytable, Input::MenuOptions, Input::MenuQuickCredit, Input::MenuExit,
          Input::CloseRequest, Input::OptionsSlot, Input::OptionsNaming, Input::OptionsSetting, Input::OptionsOk,
          Input::OptionsClose}},
        // Before the bet is booked the credit must still cover it: no Collect.
        {MachineState::GameStarting,
         {Input::MenuAbout, Input::MenuPaytable, Input::MenuQuickCredit, Input::MenuExit, Input::CloseRequest}},
        {MachineState::Game,
         {Input::MenuAbout, Input::MenuCollect, Input::MenuPaytable, Input::MenuQuickCredit, Input::MenuExit,
          Input::CloseRequest}},
        {MachineState::FeatureWaiting,
         {Input::MenuAbout, Input::MenuCollect, Input::MenuPaytable, Input::MenuQuickCredit, Input::MenuExit,
          Input::CloseRequest}},
        {MachineState::FreeGames, {Input::MenuExit, Input::CloseRequest}},
        {MachineState::GambleOpen,
         {Input::Red, Input::Black, Input::TakeWin, Input::MenuAbout, Input::MenuCollect, Input::MenuQuickCredit,
          Input::MenuExit, Input::CloseRequest}},
        {MachineState::GambleSpin,
         {Input::MenuAbout, Input::MenuCollect, Input::MenuQuickCredit, Input::MenuExit, Input::CloseRequest}},
        {MachineState::SecondaryWindow,
         {Input::MenuExit, Input::CloseRequest, Input::OptionsSlot, Input::OptionsNaming, Input::OptionsSetting,
          Input::OptionsOk, Input::OptionsClose}},
        {MachineState::Exit, {}},
    };
    return table;
}

bool actsIn(const StateInputs& row, Input input) {
    return std::find(row.acting.begin(), row.acting.end(), input) != row.acting.end();
}

struct Handler {
    Input input;
    std::function<void(krovel::krovel&)> call;
};

const std::vector<Handler>& moneyHandlers() {
    static const std::vector<Handler> handlers = {
        {Input::Play, [](krovel::krovel& w) { w.play_Click(6); }},
        {Input::SpaceBar, [](krovel::krovel& w) { w.Form_KeyPress(32); }},
        {Input::Lines, [](krovel::krovel& w) { w.ways_Click(1); }},
        {Input::Coins, [](krovel::krovel& w) { w.COINSIN_Click(); }},
        {Input::Double, [](krovel::krovel& w) { w.doublebutton_Click(); }},
        {Input::Red, [](krovel::krovel& w) { w.betred_Click(); }},
        {Input::Black, [](krovel::krovel& w) { w.betblack_Click(); }},
        {Input::TakeWin, [](krovel::krovel& w) { w.cancelbet_Click(); }},
        {Input::MenuCollect, [](krovel::krovel& w) { w.mnuzerocredit_Click(); }},
        {Input::MenuQuickCredit, [](krovel::krovel& w) { w.mnuquickcredit_Click(); }},
        {Input::MenuOptions, [](krovel::krovel& w) { w.mnuplayer_Click(); }},
        {Input::OptionsSlot, [](krovel::krovel&) { frmkroveloptions::loaded()->machine_Click(2); }},
        {Input::OptionsOk, [](krovel::krovel&) { frmkroveloptions::loaded()->btnokplayer_Click(); }},
    };
    return handlers;
}

// What a refused handler must leave as it was.
struct Snapshot {
    PlayerRecord player, owed;
    QString file;
    std::int16_t lines, betperline;
    std::int32_t atrisk;
    bool panelShown, optionsShown;
    bool operator==(const Snapshot& o) const {
        return player == o.player && owed == o.owed && file == o.file && lines == o.lines &&
               betperline == o.betperline && atrisk == o.atrisk && panelShown == o.panelShown &&
               optionsShown == o.optionsShown;
    }
};

Snapshot snapshot(krovel::krovel& w) {
    const GameState& s = w.state();
    frmkroveloptions* options = frmkroveloptions::loaded();
    return {playerRecordOf(s), w.exitRecord(), s.playerFile, s.lines, s.betperline, s.atrisk,
            !w.pandouble->isHidden(), options && options->isVisible()};
}

// A machine with a seasoned player and a loaded, hidden options window.
void prepare(MachineFixture& m) {
    m.writePlayer(playerFileName(1), krovel::testing::seasonedPlayer(10000));
    m.writePlayer(playerFileName(2), PlayerRecord{});
    m.start();
    m.window().mnuplayer->trigger();
    frmkroveloptions::loaded()->btnokplayer->click();
}

// Brings the machine into `state` and runs `inState` there (inside an event
// pump for the states that exist only while a handler runs).
void reach(MachineFixture& m, MachineState state, const std::function<void()>& inState) {
    krovel::krovel& w = m.window();
    auto atSecondPump = [&m, inState] {
        m.clock().atNextDoEvents([&m, inState] { m.clock().atNextDoEvents(inState); });
    };
    switch (state) {
        case MachineState::Idle: return inState();
        case MachineState::GameStarting:  // the per-game reset's pump
            m.clock().atNextDoEvents(inState);
            return m.playWithStops(1, FiftyOnOneLine);
        case MachineState::Game:  // the reel stop's pump, after the booking
            atSecondPump();
            return m.playWithStops(1, FiftyOnOneLine);
        case MachineState::FeatureWaiting:
            m.playWithStops(1, FewWinsTrigger);
            return inState();
        case MachineState::FreeGames:
            m.playWithStops(1, FewWinsTrigger);
            m.clock().advanceUntil([&] { return m.state().dovecell >= 1; }, 600000, 10);
            return inState();
        case MachineState::GambleOpen:
            m.playWithStops(1, FiftyOnOneLine);
            w.doublebutton->click();
            return inState();
        case MachineState::GambleSpin:
            m.playWithStops(1, FiftyOnOneLine);
            w.doublebutton->click();
            atSecondPump();
            forceNextBallDraw(4);
            return w.betred->click();
        case MachineState::SecondaryWindow:
            w.mnuabout->trigger();
            return inState();
        case MachineState::Exit:
            w.mnuexit->trigger();
            return inState();
    }
}

}  // namespace

class GateRefusalsTest : public QObject {
    Q_OBJECT

private slots:
    void theGateActsAsWrittenHere() {
        QCOMPARE(actingInputs().size(), MachineStateCount);
        for (const StateInputs& row : actingInputs()) {
            QCOMPARE(std::size_t(&row - actingInputs().data()), static_cast<std::size_t>(row.state));
            for (std::size_t i = 0; i < InputCount; ++i) {
                const auto input = static_cast<Input>(i);
                QVERIFY2(input_gate::acts(row.state, input) == actsIn(row, input),
                         qPrintable(QStringLiteral("%1 in state %2 should %3")
                                        .arg(QLatin1String(input_gate::nameOf(input)),
                                             QLatin1String(input_gate::nameOf(row.state)),
                                             actsIn(row, input) ? QStringLiteral("act") : QStringLiteral("be refused"))));
            }
        }
    }

    void refusedHandlersChangeNothing_data() {
        QTest::addColumn<int>("stateIndex");
        for (std::size_t i = 0; i < actingInputs().size(); ++i)
            QTest::newRow(input_gate::nameOf(actingInputs()[i].state)) << int(i);
    }
    void refusedHandlersChangeNothing() {
        QFETCH(int, stateIndex);
        const StateInputs& row = actingInputs()[stateIndex];
        for (const Handler& handler : moneyHandlers()) {
            if (actsIn(row, handler.input)) continue;
            const QString where = QStringLiteral("%1 in state %2")
                                      .arg(QLatin1String(input_gate::nameOf(handler.input)),
                                           QLatin1String(input_gate::nameOf(row.state)));
            MachineFixture m;
            prepare(m);
            bool called = false;
            reach(m, row.state, [&] {
                QCOMPARE(m.window().machineState(), row.state);
                const Snapshot before = snapshot(m.window());
                handler.call(m.window());
                QVERIFY2(snapshot(m.window()) == before, qPrintable(where));
                called = true;
            });
            QVERIFY2(called, qPrintable(where + QStringLiteral(": the state was not reached")));
        }
    }

    // About opened during a game, and a slot chosen while it is shown: the
    // slot switch does nothing, and the game ends for its own player as if
    // nothing had happened.
    void aboutDuringAGameThenASlot() {
        PlayerRecord undisturbed;
        {
            MachineFixture m;
            prepare(m);
            m.playWithStops(1, FiftyOnOneLine);
            undisturbed = playerRecordOf(m.state());
        }
        MachineFixture m;
        prepare(m);
        m.clock().atNextDoEvents([&m] {
            m.window().mnuabout->trigger();
            frmkroveloptions::loaded()->machine_Click(2);
        });
        m.playWithStops(1, FiftyOnOneLine);
        if (aboutkrovel* about = aboutkrovel::loaded()) about->close();
        QCOMPARE(m.state().playerFile, playerFileName(1));
        QVERIFY(playerRecordOf(m.state()) == undisturbed);
        PlayerRecord saved;
        QVERIFY(LoadPlayerRecord(m.filePath(playerFileName(1)), saved, nullptr));
        QVERIFY(saved == undisturbed);
    }
};

QTEST_MAIN(GateRefusalsTest)
#include "gate_refusals_test.moc"
