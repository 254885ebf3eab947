// kill -9 at random moments of real play: the player file is always whole
// and balanced, and holds what an exit after the last action would have saved
// (or a record of the action under way, when the kill came in it).
//
// The test starts this executable again as the machine ("--child <seed>"),
// which plays at random in its real window and prints "A" before each action
// and "R ..." after each, with the record an exit would then save. It is
// killed with SIGKILL after a random time and started again in the same
// folder, at least 30 times. The seed is printed; give it as the argument to
// replay the same kill times and play.

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>
#include <csignal>
#include <cstdio>
#include <random>

#include "machine/gamble/gamble_draw.h"
#include "machine/main_window.h"
#include "platform/message_box.h"
#include "machine_process.h"
#include "support/player_records.h"

using namespace krovel;
using namespace krovel::smoke;

namespace {

constexpr int Kills = 32;
constexpr int LongestRunMs = 1500;

// Stops that do not trigger the feature: no win, one winning line, two wizards.
constexpr std::array<std::array<int, 6>, 3> GameStops = {{
    {0, 2, 1, 2, 1, 4},
    {0, 1, 5, 7, 18, 3},
    {0, 1, 1, 1, 1, 3},
}};

class RandomPlayer {
public:
    RandomPlayer(krovel::krovel& w, unsigned seed) : w(w), rng(seed) {}

    void step() {
        tell("A");
        act();
        // After every action the file holds what an exit now would save.
        tell(recordLine(w.exitRecord()));
        QTimer::singleShot(0, &w, [this] { step(); });
    }

private:
    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); }

    void act() {
        GameState& s = w.state();
        // A guess's spin takes seconds (RED's more than BLACK's): the gamble
        // is played now and then, and mostly on BLACK.
        if (!w.pandouble->isHidden()) {
            if (pick(0, 1) == 0) return w.cancelbet->click();
            return (pick(0, 3) == 0 ? w.betred : w.betblack)->click();
        }
        if (s.lastwin > 0 && w.doublebutton->isEnabled() && pick(0, 3) == 0) return w.doublebutton->press();
        const int roll = pick(0, 99);
        // COINS and Quick Credit are quick settled moments; games are slower.
        if (s.bank < 120 || roll < 40) return w.COINSIN->press();
        if (roll < 45 && s.bank <= 45000) return w.mnuquickcredit->trigger();
        if (roll < 50) return w.ways[pick(1, 5)]->press();
        const int bet = pick(1, 3);
        if (!w.play[bet]->isEnabled()) return;
        w.setForcedStops(GameStops[pick(0, 2)]);
        w.play[bet]->press();
    }

    krovel::krovel& w;
    std::mt19937 rng;
};

void runChild(unsigned seed) {
    platform::setMessagesToStandardError(true);  // nothing may wait for a click
    krovel::krovel& w = startMachine();
    tellRecord(w.state());
    auto* player = new RandomPlayer(w, seed);
    QTimer::singleShot(0, &w, [player] { player->step(); });
}

int failures = 0;
void check(bool ok, const QString& what) {
    if (!ok) {
        std::printf("FAIL: %s\n", qPrintable(what));
        ++failures;
    }
}

// The file after a kill: the last record printed, or the one the action
// under way was committing (no game lost, none gained beyond it).
bool acceptable(const PlayerRecord& saved, const PlayerRecord& last, bool acting) {
    if (recordLine(saved) == recordLine(last)) return true;
    return acting && saved.gamesPlayed >= last.gamesPlayed && saved.gamesPlayed <= last.gamesPlayed + 1 &&
           saved.totalInvested >= last.totalInvested && saved.totalWagered >= last.totalWagered;
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (argc > 2 && qstrcmp(argv[1], "--child") == 0) {
        runChild(QByteArray(argv[2]).toUInt());
        return QApplication::exec();
    }
    const unsigned seed = argc > 1 ? QByteArray(argv[1]).toUInt()
                                   : static_cast<unsigned>(QDateTime::currentMSecsSinceEpoch() & 0x7fffffff);
    std::printf("seed %u (replay: %s %u)\n", seed, argv[0], seed);
    std::fflush(stdout);
    std::mt19937 rng(seed);

    QTemporaryDir folder;
    PlayerRecord known = krovel::testing::playerRecord(QString(), 0, 0, 0, 1000, 1000, 1, 0);
    SavePlayerRecord(QDir(folder.path()).filePath(playerFileName(1)), known, nullptr);

    int settled = 0;
    for (int round = 1; round <= Kills; ++round) {
        QProcess child;
        startChild(child, folder.path(), {QStringLiteral("--child"), QString::number(seed + round)});
        QList<QByteArray> lines;
        // One round in eight is killed during the start-up.
        const bool inStartUp = std::uniform_int_distribution<int>(0, 7)(rng) == 0;
        const int runMs = std::uniform_int_distribution<int>(0, inStartUp ? 300 : LongestRunMs)(rng);
        if (!inStartUp && waitForLine(child, "R ", 60000, &lines).isEmpty()) {
            check(false, QStringLiteral("round %1: the machine starts").arg(round));
            break;
        }
        QElapsedTimer running;
        running.start();
        while (running.elapsed() < runMs) waitForLine(child, "\n", runMs - int(running.elapsed()), &lines);
        ::kill(static_cast<pid_t>(child.processId()), SIGKILL);
        child.waitForFinished(10000);
        while (child.canReadLine()) lines << child.readLine().trimmed();

        std::optional<PlayerRecord> last;
        bool acting = false;
        for (const QByteArray& line : lines) {
            if (line == "A") acting = true;
            if (const auto r = recordOfLine(line)) {
                last = r;
                acting = false;
                ++settled;
            }
        }
        const auto saved = savedPlayer(folder.path());
        const QString where = QStringLiteral("round %1 (killed after %2 ms)").arg(round).arg(runMs);
        check(saved.has_value(), where + QStringLiteral(": the player file loads"));
        if (!saved) break;
        check(balanced(*saved), where + QStringLiteral(": balanced: ") + QString::fromLatin1(recordLine(*saved)));
        check(acceptable(*saved, last.value_or(known), acting),
              where + QStringLiteral(": the file holds \"%1\", the last record committed is \"%2\"%3")
                          .arg(QString::fromLatin1(recordLine(*saved)),
                               QString::fromLatin1(recordLine(last.value_or(known))),
                               acting ? QStringLiteral(" (an action was under way)") : QString()));
        known = *saved;
        std::printf("round %d: killed after %d ms, %s\n", round, runMs, recordLine(*saved).constData());
        std::fflush(stdout);
    }
    std::printf("%d kills, %d settled records seen, %d failures\n", Kills, settled, failures);
    return failures == 0 ? 0 : 1;
}
