// Every input of the player, arriving at every event pump of a winning base
// game, a whole feature and a gamble (won and lost). The machine pumps events
// inside its handlers, so a click can land in the middle of a game; whatever
// lands there, no money may move that the input's own effect does not move.
//
// Each run plays the same action on a fresh machine with one input injected
// at one pump, lets the machine settle, and compares it with the same action
// run without the input.

#include <QLineEdit>
#include <QtTest>
#include <functional>
#include <optional>

#include "info/about_window.h"
#include "info/paytable_window.h"
#include "machine/gamble/gamble_draw.h"
#include "machine/input_gate.h"
#include "players/options_window.h"
#include "players/player_globals.h"
#include "support/known_stops.h"
#include "support/machine_fixture.h"
#include "support/money_actions.h"
#include "support/player_records.h"

using namespace krovel;
using krovel::testing::MachineFixture;
using krovel::testing::Stops;
using krovel::testing::FiftyOnOneLine;
using krovel::testing::FewWinsTrigger;
using krovel::testing::TriggerWithoutWin;

namespace {

constexpr std::int32_t StartCredit = 10000;

using Action = krovel::testing::MoneyAction;

PlayerRecord startingPlayer() {
    PlayerRecord r = krovel::testing::seasonedPlayer(StartCredit);
    r.name = QStringLiteral("Ann");
    return r;
}

bool balanced(const PlayerRecord& r) {
    return std::int64_t{r.bank} - r.totalInvested == std::int64_t{r.totalWon} - r.totalWagered;
}

// One machine playing one action, with an input perhaps injected at a pump.
class Run {
public:
    explicit Run(Action action) : m_action(action) {
        m.writePlayer(playerFileName(1), startingPlayer());
        m.writePlayer(playerFileName(2), PlayerRecord{});
        m.start();
        // The options window, loaded and hidden by O.K., so that its controls
        // can receive an input that arrives late.
        w().mnuplayer->trigger();
        frmkroveloptions::loaded()->btnokplayer->click();
        watchCredit();
    }

    krovel::krovel& w() { return m.window(); }
    GameState& s() { return m.state(); }
    Action action() const { return m_action; }

    // Plays the action; `inject` runs at pump `pump` of its part that pumps.
    // Returns how many pumps that part ran.
    int play(std::optional<int> pump = std::nullopt, std::function<void()> inject = {}) {
        prepare();
        beforeAction = playerRecordOf(s());
        const int start = m.clock().doEventsCount();
        if (pump) injectAt(start + *pump + 1, std::move(inject));
        perform();
        const int pumps = m.clock().doEventsCount() - start;
        if (!m.programEnded) settle();
        return pumps;
    }

    MachineState stateAtInjection = MachineState::Idle;
    PlayerRecord beforeAction;
    bool bookedAtInjection = false;  // the action had booked its game when the input came
    std::int32_t creditAtInjection = 0;
    bool doubleOfferedAtInjection = false;
    std::int32_t lowestCredit = StartCredit;
    MachineFixture m;

private:
    void prepare() { prepareMoneyAction(m, m_action); }
    void perform() { performMoneyAction(m, m_action); }

    // Closes what an input left open and ends the gamble the way the action does.
    void settle() {
        if (krovelpays* pays = krovelpays::loaded()) pays->close();
        if (aboutkrovel* about = aboutkrovel::loaded()) about->close();
        if (!w().pandouble->isHidden()) w().cancelbet->click();
    }

    void injectAt(int pumpCount, std::function<void()> inject) {
        m.clock().atNextDoEvents([this, pumpCount, inject] {
            if (m.clock().doEventsCount() < pumpCount) return injectAt(pumpCount, inject);
            stateAtInjection = w().machineState();
            bookedAtInjection = s().gamesPlayed != beforeAction.gamesPlayed;
            creditAtInjection = s().bank;
            doubleOfferedAtInjection = w().doublebutton->isEnabled();
            inject();
        });
    }

    void watchCredit() {
        lowestCredit = std::min(lowestCredit, s().bank);
        if (!m.programEnded) m.clock().atNextDoEvents([this] { watchCredit(); });
    }

    Action m_action;
};

// How each input arrives: a click on its button, a key, a menu command.
void deliver(Run& run, Input input) {
    krovel::krovel& w = run.w();
    frmkroveloptions* options = frmkroveloptions::loaded();
    switch (input) {
        case Input::Play: w.play[2]->click(); break;
        case Input::SpaceBar: QTest::keyClick(&w, Qt::Key_Space); break;
        case Input::Lines: w.ways[1]->click(); break;
        case Input::Coins: w.COINSIN->click(); break;
        case Input::Double: w.doublebutton->click(); break;
        case Input::Red: w.betred->click(); break;
        case Input::Black: w.betblack->click(); break;
        case Input::TakeWin: w.cancelbet->click(); break;
        case Input::MenuAbout: w.mnuabout->trigger(); break;
        case Input::MenuCollect: w.mnuzerocredit->trigger(); break;
        case Input::MenuPaytable: w.mnuptble->trigger(); break;
        case Input::MenuOptions: w.mnuplayer->trigger(); break;
        case Input::MenuQuickCredit: w.mnuquickcredit->trigger(); break;
        case Input::MenuExit: w.mnuexit->trigger(); break;
        case Input::CloseRequest: w.close(); break;
        case Input::OptionsSlot: options->machine[2]->click(); break;
        case Input::OptionsNaming:
            options->player1->setText(QStringLiteral("Zed"));
            QTest::keyClick(options->player1, Qt::Key_Return);
            break;
        case Input::OptionsSetting: options->setspeed[3]->click(); break;
        case Input::OptionsOk: options->btnokplayer->click(); break;
        case Input::OptionsClose: options->close(); break;
    }
}

// What an input that acts changes of the settled player, by the table's
// leave; inputs whose acting the table never allows at a pump have no entry.
std::optional<PlayerRecord> expectedAfter(Input input, const PlayerRecord& uninterrupted, const Run& run) {
    PlayerRecord r = uninterrupted;
    switch (input) {
        case Input::MenuQuickCredit:
            r.bank += 5000;
            r.totalInvested += 5000;
            return r;
        case Input::MenuAbout:
        case Input::MenuPaytable:
            return r;
        case Input::MenuCollect:  // the credit of that moment leaves the machine
            r.bank -= run.creditAtInjection;
            r.totalInvested -= run.creditAtInjection;
            return r;
        case Input::MenuExit:
        case Input::CloseRequest:
            // The exit pays what the action would have paid; a game it ends
            // before its bet was booked was never played.
            return run.bookedAtInjection || run.action() == Action::GambleWon || run.action() == Action::GambleLost
                       ? r
                       : run.beforeAction;
        default:
            return std::nullopt;
    }
}

struct Outcome {
    PlayerRecord player;
    QString creditMeter, winMeter;
    bool doubleEnabled;
};

Outcome outcomeOf(Run& run) {
    if (run.m.programEnded) {  // what the exit saved
        PlayerRecord saved;
        QString error;
        if (!LoadPlayerRecord(run.m.filePath(playerFileName(1)), saved, &error)) qFatal("%s", qPrintable(error));
        return {saved, {}, {}, false};
    }
    return {playerRecordOf(run.s()), run.w().PANELBANK->text(), run.w().LABWIN->text(),
            run.w().doublebutton->isEnabled()};
}

// The settled machine's controls agree with what the table lets act when idle.
void verifyIdleControls(Run& run) {
    krovel::krovel& w = run.w();
    QCOMPARE(w.machineState(), MachineState::Idle);
    QVERIFY(w.pandouble->isHidden());
    const bool playable = input_gate::acts(MachineState::Idle, Input::Play);
    for (int i = 1; i <= 6; ++i) QCOMPARE(w.play[i]->isEnabled(), playable);
    for (int i = 1; i <= 5; ++i) QCOMPARE(w.ways[i]->isEnabled(), input_gate::acts(MachineState::Idle, Input::Lines));
    QCOMPARE(w.COINSIN->isEnabled(), input_gate::acts(MachineState::Idle, Input::Coins));
    QVERIFY(w.KeyPreview);
}

// The pumps a run injects at: the first pumps of the action (the trigger
// game's among them) and the last, then a sample spread over the rest, offset
// by input so that the inputs between them meet most pumps. A whole feature
// pumps some three hundred times; every input at every pump would take minutes.
bool injectsAt(int pump, int pumps, Input input) {
#ifdef KROVEL_SANITIZE_BUILD
    constexpr int FirstPumps = 6;
    constexpr int Samples = 1;
#else
    constexpr int FirstPumps = 8;
    constexpr int Samples = 8;
#endif
    if (pump < FirstPumps || pump == pumps - 1) return true;
    const int stride = std::max(1, (pumps - FirstPumps) / Samples);
    return (pump + static_cast<int>(input)) % stride == 0;
}

}  // namespace

Q_DECLARE_METATYPE(Stops)

class InputGateTest : public QObject {
    Q_OBJECT
private slots:
    // Thousands of short runs: painting on one thread saves the pool's wake-ups.
    void initTestCase() { QThreadPool::globalInstance()->setMaxThreadCount(1); }
    void init() { QVERIFY(!frmkroveloptions::loaded()); }
    void cleanup() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void everyInputAtEveryPump_data() { krovel::testing::addMoneyActionRows(); }
    void everyInputAtEveryPump() {
        QFETCH(Action, action);
        Outcome plain;
        int pumps = 0;
        {
            Run run(action);
            pumps = run.play();
            verifyIdleControls(run);
            plain = outcomeOf(run);
            QVERIFY(balanced(plain.player));
        }
        QVERIFY(pumps > 0);
        int injected = 0;
        for (int pump = 0; pump < pumps; ++pump) {
            for (std::size_t i = 0; i < InputCount; ++i) {
                const auto input = static_cast<Input>(i);
                if (!injectsAt(pump, pumps, input)) continue;
                const QString where = QStringLiteral("%1 at pump %2 of %3").arg(input_gate::nameOf(input)).arg(pump).arg(pumps);
                Run run(action);
                run.play(pump, [&run, input] { deliver(run, input); });
                QVERIFY2(run.lowestCredit >= 0, qPrintable(where + QStringLiteral(": credit went below 0")));
                const Outcome got = outcomeOf(run);
                const bool acted = input_gate::acts(run.stateAtInjection, input);
                const std::optional<PlayerRecord> expected = acted ? expectedAfter(input, plain.player, run) : plain.player;
                QVERIFY2(expected, qPrintable(where + QStringLiteral(" acts in state ") +
                                              input_gate::nameOf(run.stateAtInjection)));
                QVERIFY2(got.player == *expected,
                         qPrintable(where + QStringLiteral(": credit %1 won %2 wagered %3 put in %4, expected %5 %6 %7 %8")
                                                .arg(got.player.bank).arg(got.player.totalWon)
                                                .arg(got.player.totalWagered).arg(got.player.totalInvested)
                                                .arg(expected->bank).arg(expected->totalWon)
                                                .arg(expected->totalWagered).arg(expected->totalInvested)));
                QVERIFY2(balanced(got.player), qPrintable(where));
                ++injected;
                if (run.m.programEnded) continue;
                verifyIdleControls(run);
                QCOMPARE(got.creditMeter, QString::number(got.player.bank));
                // A win already in the credit leaves with it when Collect acts.
                const bool collectedTheWin = acted && input == Input::MenuCollect && run.doubleOfferedAtInjection;
                QCOMPARE(got.doubleEnabled, plain.doubleEnabled && !collectedTheWin);
                QCOMPARE(run.s().playerFile, playerFileName(1));
                QCOMPARE(run.s().playerName.value_or(QString()), QStringLiteral("Ann"));
                // A save and a load give back the same player.
                QString error;
                QVERIFY2(testing::savePlayerGlobals(run.s(), &error), qPrintable(error));
                PlayerRecord reread;
                QVERIFY2(LoadPlayerRecord(run.m.filePath(playerFileName(1)), reread, &error), qPrintable(error));
                QVERIFY2(reread == got.player, qPrintable(where));
            }
        }
        QVERIFY(injected > 0);
    }

    // DOUBLE UP clicked while the reels turn reaches the handler at the play
    // click's last pump, after the hand-over enabled it: the gamble must not
    // open inside the game, and the win stays on offer afterwards.
    void doubleDuringTheSpinWaitsForTheIdleMachine() {
        int lastPump = 0;
        {
            Run run(Action::BaseWin);
            lastPump = run.play() - 1;
        }
        Run clicked(Action::BaseWin);
        clicked.play(lastPump, [&clicked] { clicked.w().doublebutton->click(); });
        QCOMPARE(clicked.stateAtInjection, MachineState::Game);
        QVERIFY(clicked.w().pandouble->isHidden());
        QVERIFY(clicked.w().doublebutton->isEnabled());
        clicked.w().doublebutton->click();
        QVERIFY(!clicked.w().pandouble->isHidden());
        QCOMPARE(clicked.s().atrisk, 50);
        for (int i = 1; i <= 6; ++i) QVERIFY(!clicked.w().play[i]->isEnabled());
        QVERIFY(!clicked.w().COINSIN->isEnabled());
    }

    // Collect during a base game: before the bet is booked it does nothing;
    // once it is booked Collect empties the credit, and the game's win, or
    // its feature, is paid into the emptied meter.
    void collectDuringAGame_data() {
        QTest::addColumn<Action>("action");
        QTest::addColumn<int>("pump");  // -1: the game's last
        QTest::addColumn<int>("state");
        QTest::addColumn<std::int32_t>("collected");
        QTest::addColumn<std::int32_t>("credit");  // once the game, and its feature, are paid
        QTest::addColumn<bool>("doubleOffered");
        // 20 lines at 1 from a credit of 10000; the game wins 50.
        QTest::newRow("per-game reset") << Action::BaseWin << 0 << int(MachineState::GameStarting) << 0 << 10030
                                        << true;
        QTest::newRow("reel stop") << Action::BaseWin << 1 << int(MachineState::Game) << 9980 << 50 << true;
        QTest::newRow("back in the play click") << Action::BaseWin << -1 << int(MachineState::Game) << 10030 << 0
                                                << false;
        // 1 line at 1; the trigger game wins 5 and its free games 30.
        QTest::newRow("feature fanfare") << Action::Feature << 2 << int(MachineState::Game) << 9999 << 35 << true;
    }
    void collectDuringAGame() {
        QFETCH(Action, action);
        QFETCH(int, pump);
        QFETCH(int, state);
        QFETCH(std::int32_t, collected);
        QFETCH(std::int32_t, credit);
        QFETCH(bool, doubleOffered);
        if (pump < 0) pump = Run(action).play() - 1;
        Run run(action);
        run.play(pump, [&run] { run.w().mnuzerocredit->trigger(); });
        QCOMPARE(int(run.stateAtInjection), state);
        const PlayerRecord player = playerRecordOf(run.s());
        QCOMPARE(player.bank, credit);
        QCOMPARE(player.totalInvested, run.beforeAction.totalInvested - collected);
        QVERIFY(balanced(player));
        QCOMPARE(run.w().PANELBANK->text(), QString::number(credit));
        QCOMPARE(run.w().doublebutton->isEnabled(), doubleOffered);
        PlayerRecord saved;
        QVERIFY(LoadPlayerRecord(run.m.filePath(playerFileName(1)), saved, nullptr));
        QVERIFY(saved == player);
        QVERIFY(run.m.messages.empty());
    }

    // A voided trigger game is replaced by a new one: until the replacement
    // books its bet, Collect does nothing.
    void collectBeforeAVoidedGamesReplacementIsBooked() {
        MachineFixture m;
        // Wagered nothing: every trigger is voided.
        m.writePlayer(playerFileName(1), krovel::testing::playerRecord(QString(), 0, 0, 0, 1000, 1000));
        m.start();
        std::optional<MachineState> stateAtCollect;
        std::int32_t creditBefore = 0;
        m.clock().atNextDoEvents([&m, &stateAtCollect, &creditBefore] {
            m.clock().atNextDoEvents([&m, &stateAtCollect, &creditBefore] {
                stateAtCollect = m.window().machineState();
                creditBefore = m.state().bank;
                m.window().mnuzerocredit->trigger();
                QCOMPARE(m.state().bank, creditBefore);
            });
        });
        m.playWithStops(1, TriggerWithoutWin);
        QCOMPARE(stateAtCollect, std::optional<MachineState>(MachineState::GameStarting));
        QCOMPARE(creditBefore, 1000);  // the voided game's booking was taken back
        QCOMPARE(m.state().gamesPlayed, 1);
        QCOMPARE(m.state().totalInvested, 1000);
        QVERIFY(m.state().bank > 0);
    }

    // Collect empties the credit, and the last win left with it.
    void collectThenDoubleKeepsTheCreditWhole() {
        Run run(Action::BaseWin);
        run.play();
        QVERIFY(run.w().doublebutton->isEnabled());
        run.w().mnuzerocredit->trigger();
        run.w().doublebutton->click();
        QVERIFY(run.w().pandouble->isHidden());
        QCOMPARE(run.s().bank, 0);
        QVERIFY(balanced(playerRecordOf(run.s())));
    }

    // The count-up of the last win does not run on into the next game's spin:
    // the win meter shows no negative amount and no win before the reels stop.
    void leftOverCountUpDuringTheNextSpin_data() {
        QTest::addColumn<Stops>("next");
        QTest::newRow("trigger game") << FewWinsTrigger;
        QTest::newRow("winning game") << FiftyOnOneLine;
    }
    void leftOverCountUpDuringTheNextSpin() {
        QFETCH(Stops, next);
        Run run(Action::BaseWin);
        run.s().winCounterOn = 1;
        run.play();
        QVERIFY(run.w().Timerwincounter->isEnabled());  // the count-up of 50 still runs
        QStringList seen;
        std::function<void()> watch = [&] {
            const MachineState state = run.w().machineState();
            if (state == MachineState::GameStarting || state == MachineState::Game)
                seen << run.w().LABWIN->text() << run.w().lblwin->text();
            run.m.clock().atNextDoEvents(watch);
        };
        run.m.clock().atNextDoEvents(watch);
        run.m.clock().advance(1);
        run.m.playWithStops(1, next);
        QVERIFY(!seen.isEmpty());
        const QString win = QString::number(run.s().lastwin);
        for (const QString& text : seen) QVERIFY2(!text.contains(QLatin1Char('-')), qPrintable(seen.join(QLatin1Char('|'))));
        // Until the hand-over the meter says "Good Luck".
        QCOMPARE(seen.first(), QStringLiteral("Good Luck"));
        QCOMPARE(seen[2], QStringLiteral("Good Luck"));
    }
};

QTEST_MAIN(InputGateTest)
#include "input_gate_test.moc"
