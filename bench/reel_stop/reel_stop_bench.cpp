// Plays whole games through the play button in a real window (offscreen
// unless a display platform is chosen) on the real clock, at every reel
// speed, and measures the reel-stop stage: from its event pump to the play
// click's own pump after the game. Printed beside it are the sum of the
// pauses the stage asked for, the time it really slept (a loaded machine
// wakes a sleeper late), and the rest: what the event pump and moving and
// painting the reels cost. "overhead" is the stage beyond its pauses, "work"
// the rest alone, both in percent of the pauses. The sweep over the speeds
// runs several rounds; the summary gives each speed's median over the rounds.
// The exit status is 0 when the median overhead stays under 2 % at every speed.
//
// reel_stop_bench [games per speed and stop set, default 3] [rounds, default 3]

#include <QApplication>
#include <algorithm>
#include <cstdlib>

#include "machine/main_window.h"
#include "measured_run.h"

namespace {

// The real clock, with the stage of the game in play measured: the stage
// begins with the second event pump of a game and ends with the third.
class StageClock final : public bench::MeasuringClock {
public:
    using MeasuringClock::MeasuringClock;

    void beginGame() { m_pumps = 0; }

    void doEvents() override {
        ++m_pumps;
        if (m_pumps == 2) beginStretch(steadyNs());
        if (m_pumps == 3) endStretch(steadyNs());
        MeasuringClock::doEvents();
    }

private:
    int m_pumps = 0;
};

// Games that win nothing and trigger nothing, with reel 1 on its first,
// a middle and its last stop (the longest, a middle and no first phase).
constexpr std::array<std::array<int, 6>, 3> StopSets = {{
    {0, 1, 1, 2, 1, 4},
    {0, 11, 1, 3, 1, 6},
    {0, 22, 1, 2, 1, 4},
}};

constexpr std::array<std::int16_t, 5> ReelSpeeds = {1, 2, 4, 8, 10};

}  // namespace

int main(int argc, char** argv) {
    StageClock clock(platform::clock());
    bench::MeasuredRun run(clock);
    QApplication app(argc, argv);
    const int games = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;

    krovel::krovel window;
    window.Form_Load();
    window.state().totalWagered = 1000000;

    bench::Sweep sweep{"speed", "stops", "stage ms", {}, {}, {}};
    for (std::int16_t speed : ReelSpeeds) sweep.rows.push_back(QString::number(speed));
    sweep.parts = [](std::size_t) {
        std::vector<QString> names;
        for (const auto& stops : StopSets)
            names.push_back(QStringLiteral("%1 %2 %3 %4 %5").arg(stops[1]).arg(stops[2]).arg(stops[3]).arg(stops[4]).arg(stops[5]));
        return names;
    };
    sweep.playOnce = [&](std::size_t speed, std::size_t stops) {
        window.state().reelSpeed = ReelSpeeds[speed];
        window.state().bank = 1000;
        window.setForcedStops(StopSets[stops]);
        clock.beginGame();
        window.play[1]->press();
    };
    return bench::runSweep(sweep, clock, games, rounds, 2.0) ? 0 : 1;
}
