// Plays whole games through the play button in a real window (offscreen
// unless a display platform is chosen) on the real clock, at every reel
// speed, and measures the reel-stop stage: from its event pump to the play
// click's own pump after the game. Printed beside it are the sum of the
// pauses the stage asked for, the time it really slept (a loaded machine
// wakes a sleeper late), and the rest: what the event pump and moving and
// painting the reels cost. "overhead" is the stage beyond its pauses, "work"
// the rest alone, both in percent of the pauses. The sweep over the speeds
// runs several rounds; the summary gives each speed's median over the rounds.
// The exit status is 0 when the median work at speed 1 stays under 15 %.
//
// reel_stop_bench [games per speed and stop set, default 3] [rounds, default 3]

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "machine/main_window.h"
#include "platform/clock.h"
#include "platform/message_box.h"

namespace {

// The real clock, with the stage of the game in play timed: the stage begins
// with the second event pump of a game and ends with the third.
class StageClock final : public platform::Clock {
public:
    explicit StageClock(platform::Clock& real) : m_real(real) { m_time.start(); }

    void beginGame() {
        m_pumps = 0;
        m_stageStart = m_stageEnd = 0;
        m_pausedInStage = 0;
        m_sleptInStage = 0;
    }
    double sleptInStageMs() const { return static_cast<double>(m_sleptInStage) / 1e6; }
    double stageMs() const { return static_cast<double>(m_stageEnd - m_stageStart) / 1e6; }
    std::int64_t pausedInStageMs() const { return m_pausedInStage; }

    void pause(int ms) override {
        if (m_pumps != 2) return m_real.pause(ms);
        m_pausedInStage += ms;
        const std::int64_t before = m_time.nsecsElapsed();
        m_real.pause(ms);
        m_sleptInStage += m_time.nsecsElapsed() - before;
    }
    void doEvents() override {
        ++m_pumps;
        if (m_pumps == 2) m_stageStart = m_time.nsecsElapsed();
        if (m_pumps == 3) m_stageEnd = m_time.nsecsElapsed();
        m_real.doEvents();
    }
    std::int64_t reading() const override { return m_real.reading(); }
    void startTimer(platform::GameTimer& timer) override { m_real.startTimer(timer); }
    void stopTimer(platform::GameTimer& timer) override { m_real.stopTimer(timer); }

private:
    platform::Clock& m_real;
    QElapsedTimer m_time;
    int m_pumps = 0;
    std::int64_t m_stageStart = 0, m_stageEnd = 0, m_pausedInStage = 0, m_sleptInStage = 0;
};

// Games that win nothing and trigger nothing, with reel 1 on its first,
// a middle and its last stop (the longest, a middle and no first phase).
constexpr std::array<std::array<int, 6>, 3> StopSets = {{
    {0, 1, 1, 2, 1, 4},
    {0, 11, 1, 3, 1, 6},
    {0, 22, 1, 2, 1, 4},
}};

constexpr std::array<std::int16_t, 5> ReelSpeeds = {1, 2, 4, 8, 10};

// Sums over games: the stage as measured, the pauses it asked for, the time
// it really slept, and the rest (events, moving and painting the reels).
struct Totals {
    double stage = 0, paused = 0, slept = 0;
    void add(const StageClock& clock) {
        stage += clock.stageMs();
        paused += static_cast<double>(clock.pausedInStageMs());
        slept += clock.sleptInStageMs();
    }
    Totals& operator+=(const Totals& o) {
        stage += o.stage;
        paused += o.paused;
        slept += o.slept;
        return *this;
    }
    // All the stage spends beyond its pauses, the late wake-ups from sleep included.
    double overhead() const { return 100.0 * (stage - paused) / paused; }
    // What moving and painting the reels (and the event pump) cost.
    double workShare() const { return 100.0 * (stage - slept) / paused; }
    void print(int speed, const QString& stops, int games) const {
        std::printf("%-6d %-16s %5d %10.1f %10.1f %10.1f %10.1f %9.1f%% %9.1f%%\n", speed, qPrintable(stops), games,
                    stage / games, paused / games, slept / games, (stage - slept) / games, overhead(), workShare());
    }
};

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("SDL_AUDIODRIVER")) qputenv("SDL_AUDIODRIVER", "dummy");
    QApplication app(argc, argv);
    const int games = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;

    QTemporaryDir dir;  // the player file of this run
    QDir::setCurrent(dir.path());
    platform::setMessagePresenter([](const platform::Message& m) {
        std::fprintf(stderr, "message: %s\n", qPrintable(m.text));
    });
    StageClock clock(platform::clock());
    platform::installClock(&clock);

    krovel::krovel window;
    window.Form_Load();
    // On X the reel strips travel to the display server once the window is
    // painted; the games are timed once they are there.
    QElapsedTimer waited;
    waited.start();
    while (QGuiApplication::platformName() == QLatin1String("xcb") && !window.reelStripsOnServer() &&
           waited.elapsed() < 10000)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    window.state().totalWagered = 1000000;

    // Each speed's overhead and work in every round.
    std::array<std::vector<double>, ReelSpeeds.size()> overheads, works;
    for (int round = 1; round <= rounds; ++round) {
        std::printf("round %d of %d\n", round, rounds);
        std::printf("%-6s %-16s %5s %10s %10s %10s %10s %10s %10s\n", "speed", "stops", "games", "stage ms",
                    "pauses ms", "slept ms", "work ms", "overhead", "work");
        for (std::size_t k = 0; k < ReelSpeeds.size(); ++k) {
            const std::int16_t speed = ReelSpeeds[k];
            Totals all;
            for (const auto& stops : StopSets) {
                Totals set;
                for (int g = 0; g < games; ++g) {
                    window.state().reelSpeed = speed;
                    window.state().bank = 1000;
                    window.setForcedStops(stops);
                    clock.beginGame();
                    window.play[1]->press();
                    set.add(clock);
                }
                const QString name = QStringLiteral("%1 %2 %3 %4 %5")
                                         .arg(stops[1])
                                         .arg(stops[2])
                                         .arg(stops[3])
                                         .arg(stops[4])
                                         .arg(stops[5]);
                set.print(speed, name, games);
                all += set;
            }
            all.print(speed, QStringLiteral("all"), games * static_cast<int>(StopSets.size()));
            std::printf("\n");
            overheads[k].push_back(all.overhead());
            works[k].push_back(all.workShare());
        }
    }
    platform::installClock(nullptr);

    std::printf("median of %d rounds\n%-6s %10s %10s\n", rounds, "speed", "overhead", "work");
    for (std::size_t k = 0; k < ReelSpeeds.size(); ++k)
        std::printf("%-6d %9.1f%% %9.1f%%\n", ReelSpeeds[k], median(overheads[k]), median(works[k]));
    const bool withinBound = median(works[0]) < 15.0;
    std::printf("moving and painting at speed 1: %s 15 %% of the pauses\n", withinBound ? "under" : "NOT under");
    return withinBound ? 0 : 1;
}
