#pragma once
// What the benches that time the machine's animations share: a run of the
// machine on the real clock, and that clock measuring the pauses of one
// stretch of the machine's work at a time.

#include <QDir>
#include <QString>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <vector>

#include "platform/clock.h"
#include "platform/message_box.h"

namespace bench {

// The real clock, measuring one stretch at a time: what the stretch lasted,
// the pauses it asked for (plain pauses and paced steps alike) and how long
// the thread really slept in them (a loaded machine wakes a sleeper late).
// Each bench says where its stretch begins and ends.
class MeasuringClock : public platform::Clock {
public:
    explicit MeasuringClock(platform::Clock& real) : m_real(real) {}

    void pause(int ms) override {
        measured(ms, [&] { m_real.pause(ms); });
    }
    std::int64_t steadyNs() const override { return m_real.steadyNs(); }
    void pauseFrom(std::int64_t startNs, int ms) override {
        measured(ms, [&] { m_real.pauseFrom(startNs, ms); });
    }
    void doEvents() override { m_real.doEvents(); }
    std::int64_t reading() const override { return m_real.reading(); }
    void startTimer(platform::GameTimer& timer) override { m_real.startTimer(timer); }
    void stopTimer(platform::GameTimer& timer) override { m_real.stopTimer(timer); }

    // The stretch measured last (ms): its length, the pauses it asked for,
    // the time it slept.
    double stretchMs() const { return static_cast<double>(m_end - m_begin) / 1e6; }
    double askedMs() const { return static_cast<double>(m_asked); }
    double sleptMs() const { return static_cast<double>(m_slept) / 1e6; }

protected:
    bool inStretch() const { return m_inStretch; }
    void beginStretch(std::int64_t atNs) {
        m_inStretch = true;
        m_begin = m_end = atNs;
        m_asked = m_slept = 0;
    }
    void endStretch(std::int64_t atNs) {
        m_inStretch = false;
        m_end = atNs;
    }

private:
    template <typename Sleep>
    void measured(int ms, Sleep sleep) {
        if (!m_inStretch) return sleep();
        m_asked += ms;
        const std::int64_t before = m_real.steadyNs();
        sleep();
        m_slept += m_real.steadyNs() - before;
    }

    platform::Clock& m_real;
    bool m_inStretch = false;
    std::int64_t m_begin = 0, m_end = 0, m_asked = 0, m_slept = 0;
};

// Sums over several stretches: their length, the pauses they asked for, the
// time they slept. "overhead" is the stretches beyond their pauses, "work"
// what they spent awake beyond them, both in percent of the pauses.
struct Totals {
    double stretch = 0, asked = 0, slept = 0;
    int count = 0;
    void add(const MeasuringClock& clock) {
        stretch += clock.stretchMs();
        asked += clock.askedMs();
        slept += clock.sleptMs();
        ++count;
    }
    Totals& operator+=(const Totals& o) {
        stretch += o.stretch;
        asked += o.asked;
        slept += o.slept;
        count += o.count;
        return *this;
    }
    double overhead() const { return 100.0 * (stretch - asked) / asked; }
    double workShare() const { return 100.0 * (stretch - slept) / asked; }
};

inline double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// A bench's table: rows (a reel speed, a colour), each measured in parts
// (sets of stops, ball positions), each part `repeats` times.
struct Sweep {
    const char* rowTitle;
    const char* partTitle;
    const char* stretchTitle;
    std::vector<QString> rows;
    std::function<std::vector<QString>(std::size_t row)> parts;
    // Plays one stretch of part `part` of row `row`, measured by the clock.
    std::function<void(std::size_t row, std::size_t part)> playOnce;
};

// Runs `rounds` rounds of the sweep, printing a line per part and per row,
// then each row's median overhead and work over the rounds. True when every
// row's median overhead is under `goalPercent`.
inline bool runSweep(const Sweep& sweep, const MeasuringClock& clock, int repeats, int rounds, double goalPercent) {
    const auto line = [](const QString& row, const QString& part, const Totals& t) {
        std::printf("%-6s %-16s %6d %10.1f %10.1f %10.1f %10.1f %9.2f%% %9.2f%%\n", qPrintable(row), qPrintable(part),
                    t.count, t.stretch / t.count, t.asked / t.count, t.slept / t.count, (t.stretch - t.slept) / t.count,
                    t.overhead(), t.workShare());
    };
    std::vector<std::vector<double>> overheads(sweep.rows.size()), works(sweep.rows.size());
    for (int round = 1; round <= rounds; ++round) {
        std::printf("round %d of %d\n%-6s %-16s %6s %10s %10s %10s %10s %10s %10s\n", round, rounds, sweep.rowTitle,
                    sweep.partTitle, "times", sweep.stretchTitle, "pauses ms", "slept ms", "work ms", "overhead", "work");
        for (std::size_t row = 0; row < sweep.rows.size(); ++row) {
            Totals all;
            const std::vector<QString> parts = sweep.parts(row);
            for (std::size_t part = 0; part < parts.size(); ++part) {
                Totals measured;
                for (int i = 0; i < repeats; ++i) {
                    sweep.playOnce(row, part);
                    measured.add(clock);
                }
                line(sweep.rows[row], parts[part], measured);
                all += measured;
            }
            line(sweep.rows[row], QStringLiteral("all"), all);
            std::printf("\n");
            overheads[row].push_back(all.overhead());
            works[row].push_back(all.workShare());
        }
    }
    std::printf("median of %d rounds\n%-6s %10s %10s\n", rounds, sweep.rowTitle, "overhead", "work");
    bool withinGoal = true;
    for (std::size_t row = 0; row < sweep.rows.size(); ++row) {
        std::printf("%-6s %9.2f%% %9.2f%%\n", qPrintable(sweep.rows[row]), median(overheads[row]), median(works[row]));
        withinGoal = withinGoal && median(overheads[row]) < goalPercent;
    }
    std::printf("beyond the pauses: %s %g %% in every row\n", withinGoal ? "under" : "NOT under", goalPercent);
    return withinGoal;
}

// A measured run of the machine, made before the application: offscreen and
// silent unless a platform and a sound driver are chosen, the player's file
// in a folder of its own, messages on standard error, `clock` in use.
class MeasuredRun {
public:
    explicit MeasuredRun(MeasuringClock& clock) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        if (qEnvironmentVariableIsEmpty("SDL_AUDIODRIVER")) qputenv("SDL_AUDIODRIVER", "dummy");
        QDir::setCurrent(m_folder.path());
        platform::setMessagePresenter([](const platform::Message& m) {
            std::fprintf(stderr, "message: %s\n", qPrintable(m.text));
        });
        platform::installClock(&clock);
    }
    ~MeasuredRun() { platform::installClock(nullptr); }
    MeasuredRun(const MeasuredRun&) = delete;
    MeasuredRun& operator=(const MeasuredRun&) = delete;

private:
    QTemporaryDir m_folder;
};

}  // namespace bench
