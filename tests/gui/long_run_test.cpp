// Thousands of random player actions under virtual time: coins, collect,
// quick credit, lines, games on random stops (features among them), gamble
// choices, player switches in Options, and menu commands that arrive while a
// handler pumps events. Some games, guesses and free games come with a burst
// of inputs at successive event pumps: the space bar held, DOUBLE UP clicked
// again and again, Options and a slot button, or the credit buttons. After
// every settled action the machine must still add up: credit less money put
// in equals total won less total wagered, and a save at that moment loads
// back as the same player. At every event pump and after every action the
// credit is at least 0 and the gamble panel is never shown while the play
// controls can be used.

#include <QtTest>
#include <functional>
#include <random>

#include "info/about_window.h"
#include "info/paytable_window.h"
#include "machine/gamble/gamble_draw.h"
#include "players/options_window.h"
#include "players/player_globals.h"
#include "support/machine_checks.h"
#include "support/machine_fixture.h"
#include "support/player_records.h"

using namespace krovel;
using krovel::testing::MachineFixture;
using krovel::testing::playControlsUsable;

namespace {

#ifdef KROVEL_SANITIZE_BUILD
constexpr int ActionsPerSeed = 400;
#else
constexpr int ActionsPerSeed = 1000;
#endif

// Stops that trigger the feature (snow globe on reel 1, dove on reel 5).
constexpr std::array<int, 6> TriggerStops = {0, 20, 3, 14, 8, 2};

// Inputs a player fires again and again while the machine is busy.
enum class Burst {
    SpaceBar,     // the space bar held down
    Double,       // DOUBLE UP clicked over and over
    OptionsSlot,  // Options, then a slot button of the options window
    Credit,       // COINS, Collect or Quick Credit
};
constexpr int BurstKinds = 4;

class RandomPlayer {
public:
    RandomPlayer(MachineFixture& m, unsigned seed) : m(m), w(m.window()), s(m.state()), rng(seed) { watchEveryPump(); }

    void act(int index) {
        m_action = index;
        if (index % 200 == 10) return play(true);  // a feature in every stretch, whatever the dice say
        if (w.featureUnderWay()) {  // in the free games, inputs reach the machine only at its pumps
            const int kind = pick(0, 3);
            const auto freeGamesGoOn = [this] { m.clock().advance(pick(1000, 20000)); };
            if (kind == 0)
                menuDuringNextPump();
            else if (kind == 1)
                withBurst(randomBurst(), pick(2, 8), pick(0, 40), freeGamesGoOn);
            else
                freeGamesGoOn();
            return;
        }
        const int kind = pick(0, 99);
        if (kind < 8) w.COINSIN->press();
        else if (kind < 11) w.mnuzerocredit->trigger();
        else if (kind < 15) w.mnuquickcredit->trigger();
        else if (kind < 22) w.ways[pick(1, 5)]->press();
        else if (kind < 48) play(false);
        else if (kind < 60) playWithBurst();
        else if (kind < 69) gamble();
        else if (kind < 72) withBurst(randomBurst(), pick(2, 8), pick(0, 120), [this] { gamble(); });
        else if (kind < 76) switchPlayer();
        else if (kind < 84) menuDuringNextPump();
        else m.clock().advance(pick(0, 6000));
    }

    // Nothing is half-way: no game, no feature under way.
    bool settled() const { return s.dovecell == 0 && !w.featureUnderWay(); }

    // The credit is at least 0 and the gamble panel is not shown while the
    // play controls can be used; the first breach is kept in `fault`.
    void look(const char* where) {
        if (!fault.isEmpty()) return;
        const QString at = QStringLiteral("action %1, %2, state %3: ")
                               .arg(m_action)
                               .arg(QLatin1String(where), QLatin1String(input_gate::nameOf(w.machineState())));
        if (s.bank < 0)
            fault = at + QStringLiteral("credit %1").arg(s.bank);
        else if (!w.pandouble->isHidden() && playControlsUsable(w))
            fault = at + QStringLiteral("gamble panel shown with play usable");
    }

    int features = 0;  // features granted
    int burstInputs = 0;  // inputs delivered by bursts
    QString fault;

    int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }

private:
    void watchEveryPump() {
        m.clock().atNextDoEvents([this] {
            look("at a pump");
            watchEveryPump();
        });
    }

    Burst randomBurst() { return static_cast<Burst>(pick(0, BurstKinds - 1)); }

    // A game, then the time in which its win is shown, with a burst at their
    // pumps; the held space bar also starts the game.
    void playWithBurst() {
        const Burst burst = randomBurst();
        withBurst(burst, pick(3, 10), 0, [this, burst] {
            play(false, burst == Burst::SpaceBar);
            m.clock().advance(pick(0, 3000));
        });
    }

    // Runs `action` with one input of `burst` at each of its event pumps
    // after the first `skip`, `count` inputs at most; the burst ends with the
    // action, and a window it opened is closed.
    void withBurst(Burst burst, int count, int skip, const std::function<void()>& action) {
        deliverAtPumps(burst, count, skip, ++m_burst);
        action();
        ++m_burst;
        frmkroveloptions* options = frmkroveloptions::loaded();
        if (options && options->isVisible()) options->btnokplayer->click();
    }

    void deliverAtPumps(Burst burst, int count, int skip, int id) {
        m.clock().atNextDoEvents([this, burst, count, skip, id] {
            if (id != m_burst) return;
            if (skip > 0) return deliverAtPumps(burst, count, skip - 1, id);
            deliver(burst);
            ++burstInputs;
            look("after a burst input");
            if (count > 1) deliverAtPumps(burst, count - 1, 0, id);
        });
    }

    void deliver(Burst burst) {
        switch (burst) {
            case Burst::SpaceBar:
                QTest::keyClick(&w, Qt::Key_Space);
                break;
            case Burst::Double:
                w.doublebutton->click();
                break;
            case Burst::OptionsSlot:
                w.mnuplayer->trigger();
                if (frmkroveloptions* options = frmkroveloptions::loaded()) options->machine[pick(1, 3)]->click();
                break;
            case Burst::Credit: {
                const int which = pick(0, 2);
                if (which == 0) w.COINSIN->click();
                if (which == 1) w.mnuzerocredit->trigger();
                if (which == 2) w.mnuquickcredit->trigger();
                break;
            }
        }
    }

    void play(bool trigger = false, bool bySpaceBar = false) {
        if (trigger) {  // from an idle machine that can pay for one line
            if (w.pandouble->isVisible()) w.cancelbet->click();
            m.clock().advanceUntil([this] { return w.play[1]->isEnabled(); }, 600000, 100);
            w.COINSIN->press();
        }
        std::array<int, 6> stops{};
        if (trigger || pick(0, 99) == 0) {
            stops = TriggerStops;
        } else {
            for (int r = 1; r <= 5; ++r) stops[r] = pick(1, 22);
        }
        w.setForcedStops(stops);
        const bool idle = w.play[1]->isEnabled();
        if (bySpaceBar)
            QTest::keyClick(&w, Qt::Key_Space);
        else
            w.play[trigger ? 1 : pick(1, 6)]->press();
        w.takeForcedStops();  // a refused bet leaves them unused
        if (idle && s.featuretrigger >= 2) ++features;
    }

    void gamble() {
        w.doublebutton->press();
        while (w.pandouble->isVisible()) {
            const int choice = pick(0, 2);
            if (choice == 2) {
                w.cancelbet->click();
                break;
            }
            forceNextBallDraw(pick(1, 16));
            (choice == 0 ? w.betred : w.betblack)->click();
            if (w.pandouble->isVisible() && pick(0, 1)) {  // sometimes leave it open for a while
                m.clock().advance(pick(0, 2000));
                return;
            }
        }
    }

    void switchPlayer() {
        if (w.pandouble->isVisible()) return;
        w.mnuplayer->trigger();
        frmkroveloptions* options = frmkroveloptions::loaded();
        if (!options || !options->isVisible()) return;
        options->machine[pick(1, 3)]->click();
        if (pick(0, 1))
            options->btnokplayer->click();
        else
            options->close();
    }

    // A menu command chosen while a later handler processes pending events.
    void menuDuringNextPump() {
        const int which = pick(0, 3);
        m.clock().atNextDoEvents([this, which] {
            if (which == 0) w.mnuquickcredit->trigger();
            if (which == 1) w.mnuzerocredit->trigger();
            if (which == 2) {
                w.mnuabout->trigger();
                if (aboutkrovel* about = aboutkrovel::loaded()) about->close();
            }
            if (which == 3) {
                w.mnuptble->trigger();
                if (krovelpays* pays = krovelpays::loaded()) pays->close();
            }
        });
    }

    MachineFixture& m;
    krovel::krovel& w;
    GameState& s;
    std::mt19937 rng;
    int m_action = 0;
    int m_burst = 0;  // the burst whose inputs may still come
};

}  // namespace

class LongRunTest : public QObject {
    Q_OBJECT
private slots:
    void randomSession_data() {
        QTest::addColumn<unsigned>("seed");
        QTest::newRow("seed 1") << 1u;
        QTest::newRow("seed 2") << 2u;
        QTest::newRow("seed 3") << 3u;
    }

    void randomSession() {
        QFETCH(unsigned, seed);
        MachineFixture m;
        // Players whose history lets the payback grant features, in the slots the run switches between.
        for (int slot = 1; slot <= 3; ++slot) m.writePlayer(playerFileName(slot), krovel::testing::seasonedPlayer());
        m.start();
        QString error;
        GameState& s = m.state();
        RandomPlayer player(m, seed);
        int checked = 0;
        for (int i = 0; i < ActionsPerSeed; ++i) {
            player.act(i);
            player.look("after the action");
            if (!player.fault.isEmpty()) QFAIL(qPrintable(player.fault));
            if (!player.settled()) continue;
            ++checked;
            const std::int64_t credit = std::int64_t{s.bank} - s.totalInvested;
            const std::int64_t result = std::int64_t{s.totalWon} - s.totalWagered;
            if (credit != result)
                QFAIL(qPrintable(QStringLiteral("action %1: bank %2 - invested %3 != won %4 - wagered %5")
                                     .arg(i).arg(s.bank).arg(s.totalInvested).arg(s.totalWon).arg(s.totalWagered)));
            QVERIFY2(testing::savePlayerGlobals(s, &error), qPrintable(error));
            GameState reread;
            reread.playerFile = s.playerFile;
            QVERIFY2(LoadPlayerRecord(reread, &error), qPrintable(error));
            if (playerRecordOf(reread) != playerRecordOf(s)) QFAIL(qPrintable(QStringLiteral("action %1: reload differs").arg(i)));
        }
        QVERIFY(checked > ActionsPerSeed / 4);
        QVERIFY(s.gamesPlayed > 0);
        QVERIFY(player.features > 0);
        QVERIFY(player.burstInputs > 0);
    }
};

QTEST_MAIN(LongRunTest)
#include "long_run_test.moc"
