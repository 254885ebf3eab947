// What keeping the player's file current costs a game, beside the game's own
// pauses: games are played on the virtual clock (pauses cost no time), so
// the wall time measured is the game's work alone, the save of its record
// among it (one save a game: the record changes once, when the game is
// booked). One save on its own is timed beside it. Reel speed 1, the fastest
// reels and the shortest pauses.
//
// Usage: game_record_cost [games]   (offscreen; a Release build)

#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "players/player_globals.h"
#include "players/player_saves.h"
#include "support/machine_fixture.h"
#include "support/player_records.h"

using namespace krovel;
using krovel::testing::MachineFixture;

namespace {

constexpr std::array<std::array<int, 6>, 2> Stops = {{{0, 2, 1, 2, 1, 4}, {0, 1, 5, 7, 18, 3}}};

struct Round {
    double workMs;
    double pausesMs;
};

// Plays `games` games and returns the wall time and the virtual pauses per game.
Round playGames(int games) {
    MachineFixture m;
    m.writePlayer(playerFileName(1), krovel::testing::seasonedPlayer(1000000));
    m.start();
    const std::int64_t pausedBefore = m.clock().pausedTotal();
    QElapsedTimer wall;
    wall.start();
    for (int g = 0; g < games; ++g) m.playWithStops(1, Stops[g % 2]);
    const double work = static_cast<double>(wall.nsecsElapsed()) / 1e6 / games;
    const double pauses = static_cast<double>(m.clock().pausedTotal() - pausedBefore) / games;
    return {work, pauses};
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("SDL_AUDIODRIVER", "dummy");
    QApplication app(argc, argv);
    const int games = argc > 1 ? std::max(1, atoi(argv[1])) : 100;

    std::vector<double> work, saves;
    double pauses = 0;
    for (int round = 0; round < 5; ++round) {
        const Round r = playGames(games);
        work.push_back(r.workMs);
        pauses = r.pausesMs;
        // Saved as the machine saves: through its saves, which keep the
        // record's lock on each new file.
        QTemporaryDir dir;
        PlayerSaves machineSaves;
        PlayerRecord record;
        QElapsedTimer one;
        one.start();
        for (int i = 0; i < games; ++i) {
            record.gamesPlayed = i;
            machineSaves.save(dir.filePath(QStringLiteral("zozazi1.vov")), record, nullptr);
        }
        saves.push_back(static_cast<double>(one.nsecsElapsed()) / 1e6 / games);
    }
    const double w = median(work), s = median(saves);
    std::printf("per game (median of 5 rounds of %d games, reel speed 1): pauses %.1f ms; work beside them %.2f ms "
                "(%.2f %% of the pauses), of which one save of the record %.2f ms (%.2f %%)\n",
                games, pauses, w, 100.0 * w / pauses, s, 100.0 * s / pauses);
    return 0;
}
