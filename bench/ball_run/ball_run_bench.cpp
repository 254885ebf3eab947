// Plays guesses of the gamble through its buttons in a real window (offscreen
// unless a display platform is chosen) on the real clock, RED and BLACK on
// each of their winning positions, and measures the ball's run: from the
// start of its first step to the end of its last step's pause. Printed beside
// it are the sum of the ball's own pauses, the time it really slept (a loaded
// machine wakes a sleeper late), and the rest: what showing and painting the
// ball and the event pump of every step cost. "overhead" is the run beyond
// its pauses, "work" the rest alone, both in percent of the pauses. Each
// guess is won, and the win taken, so no loss pause follows the run. The
// summary gives each colour's median over the rounds; the exit status is 0
// when both stay under 2 %.
//
// ball_run_bench [guesses per colour and position, default 1] [rounds, default 3]

#include <QApplication>
#include <algorithm>
#include <array>
#include <cstdlib>

#include "machine/gamble/gamble_draw.h"
#include "machine/main_window.h"
#include "measured_run.h"

namespace {

// The real clock, with the ball's run measured: its paced steps, from the
// moment the first one counts from to the end of the last one.
class BallRunClock final : public bench::MeasuringClock {
public:
    using MeasuringClock::MeasuringClock;

    void beginGuess() { m_guessing = true; }
    void endGuess() {
        m_guessing = false;
        if (inStretch()) endStretch(m_lastStepEnd);
    }

    void pauseFrom(std::int64_t startNs, int ms) override {
        if (m_guessing && !inStretch()) beginStretch(startNs);
        MeasuringClock::pauseFrom(startNs, ms);
        m_lastStepEnd = steadyNs();
    }

private:
    bool m_guessing = false;
    std::int64_t m_lastStepEnd = 0;
};

struct Colour {
    const char* name;
    QPushButton* krovel::krovel::*button;
    std::array<int, 4> winningPositions;
};
constexpr std::array<Colour, 2> Colours = {{
    {"RED", &krovel::krovel::betred, {4, 8, 12, 16}},
    {"BLACK", &krovel::krovel::betblack, {2, 6, 10, 14}},
}};

// A base game has just paid a small win; Double stakes it.
void openGamble(krovel::krovel& w) {
    krovel::GameState& s = w.state();
    s.lastwin = 2;
    s.bank += 2;
    s.totalWon += 2;
    w.doublebutton->setEnabled(true);
    w.doublebutton->press();
}

}  // namespace

int main(int argc, char** argv) {
    BallRunClock clock(platform::clock());
    bench::MeasuredRun run(clock);
    QApplication app(argc, argv);
    const int guesses = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1;
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;

    krovel::krovel window;
    window.Form_Load();
    window.state().bank = 1000;

    bench::Sweep sweep{"colour", "position", "run ms", {}, {}, {}};
    for (const Colour& colour : Colours) sweep.rows.push_back(QLatin1String(colour.name));
    sweep.parts = [](std::size_t colour) {
        std::vector<QString> names;
        for (int position : Colours[colour].winningPositions) names.push_back(QString::number(position));
        return names;
    };
    sweep.playOnce = [&](std::size_t colour, std::size_t position) {
        openGamble(window);
        krovel::forceNextBallDraw(Colours[colour].winningPositions[position]);
        clock.beginGuess();
        (window.*Colours[colour].button)->click();
        clock.endGuess();
        window.cancelbet->click();
    };
    return bench::runSweep(sweep, clock, guesses, rounds, 2.0) ? 0 : 1;
}
