// Thousands of random player actions under virtual time: coins, collect,
// quick credit, lines, games on random stops (features among them), gamble
// choices, player switches in Options, and menu commands that arrive while a
// handler pumps events. After every action the machine must still add up:
// credit less money put in equals total won less total wagered, and a save
// at that moment loads back as the same player.

#include <QtTest>
#include <random>

#include "info/about_window.h"
#include "info/paytable_window.h"
#include "machine/gamble/gamble_draw.h"
#include "players/options_window.h"
#include "players/player_globals.h"
#include "support/machine_fixture.h"

using namespace krovel;
using krovel::testing::MachineFixture;

namespace {

#ifdef KROVEL_SANITIZE_BUILD
constexpr int ActionsPerSeed = 400;
#else
constexpr int ActionsPerSeed = 1000;
#endif

// Stops that trigger the feature (snow globe on reel 1, dove on reel 5).
constexpr std::array<int, 6> TriggerStops = {0, 20, 3, 14, 8, 2};

class RandomPlayer {
public:
    RandomPlayer(MachineFixture& m, unsigned seed) : m(m), w(m.window()), s(m.state()), rng(seed) {}

    void act(int index) {
        if (index % 200 == 10) return play(true);  // a feature in every stretch, whatever the dice say
        if (w.featureUnderWay()) {  // only menus and time reach a machine in its free games
            if (pick(0, 3) == 0)
                menuDuringNextPump();
            else
                m.clock().advance(pick(1000, 20000));
            return;
        }
        const int kind = pick(0, 99);
        if (kind < 8) w.COINSIN->press();
        else if (kind < 11) w.mnuzerocredit->trigger();
        else if (kind < 15) w.mnuquickcredit->trigger();
        else if (kind < 22) w.ways[pick(1, 5)]->press();
        else if (kind < 60) play(false);
        else if (kind < 72) gamble();
        else if (kind < 76) switchPlayer();
        else if (kind < 84) menuDuringNextPump();
        else m.clock().advance(pick(0, 6000));
    }

    // Nothing is half-way: no game, no feature under way.
    bool settled() const { return s.dovecell == 0 && !w.featureUnderWay(); }

    int features = 0;  // features granted

    int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }

private:
    void play(bool trigger = false) {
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
        for (int slot = 1; slot <= 3; ++slot) m.writePlayer(playerFileName(slot), MachineFixture::seasonedPlayer());
        m.start();
        QString error;
        GameState& s = m.state();
        RandomPlayer player(m, seed);
        int checked = 0;
        for (int i = 0; i < ActionsPerSeed; ++i) {
            player.act(i);
            if (!player.settled()) continue;
            ++checked;
            const std::int64_t credit = std::int64_t{s.bank} - s.totalInvested;
            const std::int64_t result = std::int64_t{s.totalWon} - s.totalWagered;
            if (credit != result)
                QFAIL(qPrintable(QStringLiteral("action %1: bank %2 - invested %3 != won %4 - wagered %5")
                                     .arg(i).arg(s.bank).arg(s.totalInvested).arg(s.totalWon).arg(s.totalWagered)));
            QVERIFY2(SavePlayerRecord(s, &error), qPrintable(error));
            GameState reread;
            reread.playerFile = s.playerFile;
            QVERIFY2(LoadPlayerRecord(reread, &error), qPrintable(error));
            if (playerRecordOf(reread) != playerRecordOf(s)) QFAIL(qPrintable(QStringLiteral("action %1: reload differs").arg(i)));
        }
        QVERIFY(checked > ActionsPerSeed / 4);
        QVERIFY(s.gamesPlayed > 0);
        QVERIFY(player.features > 0);
    }
};

QTEST_MAIN(LongRunTest)
#include "long_run_test.moc"
