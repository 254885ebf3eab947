// Measures the machine as a player feels it, in a real window:
//   krovel_probe startup <launch-ns>     time from launch to the first painted
//                                        window, the window's size and the
//                                        resident memory then
//   krovel_probe idle <seconds>          wake-ups per second of all threads while
//                                        the machine rests after start-up
//   krovel_probe idle-after-game <s>     the same after a game without a win
//   krovel_probe presenting <seconds>    CPU used while a win is presented
//   krovel_probe feature                 resident memory after a whole feature
// Each mode prints lines "name value unit". Player files go to a temporary
// directory. bare_window measures a bare Qt window the same way.

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <sys/resource.h>

#include "first_paint.h"
#include "machine/main_window.h"
#include "platform/message_box.h"
#include "platform/program_end.h"
#include "platform/virtual_clock.h"
#include "players/player_globals.h"

namespace {

// The rest is measured once the last sound has ended and the machine had
// time to settle.
constexpr int SettleMs = 8000;

double residentMb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    return -1;
}

double cpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// Runs the event loop for ms milliseconds.
void runFor(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Runs the event loop until cond() holds, at most limitMs.
void runUntil(const std::function<bool()>& cond, int limitMs) {
    QElapsedTimer wait;
    wait.start();
    while (!cond() && wait.elapsed() < limitMs) QApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
}

// A player with enough history that the payback lets a feature through.
void seasonedPlayer(krovel::GameState& s) {
    s.totalWagered = 1000000;
    s.totalWon = 870000;
    s.totalInvested = 200000;
    s.bank = 70000;
}

double cpuWhile(int seconds) {
    const double before = cpuSeconds();
    runFor(seconds * 1000);
    return (cpuSeconds() - before) / seconds * 100.0;
}

}  // namespace

int main(int argc, char* argv[]) {
    const std::int64_t launched = argc > 2 ? QByteArray(argv[2]).toLongLong() : bench::nowNs();
    QApplication app(argc, argv);
    QTemporaryDir work;
    QDir::setCurrent(work.path());
    platform::setMessagePresenter([](const platform::Message&) {});
    platform::setProgramEndHandler([](int) {});
    const QString mode = argc > 1 ? QString::fromLatin1(argv[1]) : QStringLiteral("startup");
    const int seconds = argc > 2 ? QByteArray(argv[2]).toInt() : 10;

    bench::FirstPaint firstPaint(app);
    auto* w = new krovel::krovel;
    w->Form_Load();
    const std::int64_t painted = firstPaint.wait();

    if (mode == QLatin1String("startup")) {
        std::printf("startup %.1f ms\n", double(painted - launched) / 1e6);
        std::printf("window %d %d px\n", w->width(), w->height());
        std::printf("rss-after-startup %.1f MB\n", residentMb());
    } else if (mode == QLatin1String("idle")) {
        runFor(SettleMs);
        std::printf("wakeups-idle %.2f per s\n", bench::wakeupsPerSecondAtRest(seconds));
    } else if (mode == QLatin1String("idle-after-game")) {
        w->state().bank = 1000;
        w->setForcedStops({0, 1, 2, 3, 4, 5});  // no win, no feature
        w->play[1]->press();
        runUntil([&] { return w->play[1]->isEnabled(); }, 60000);
        runFor(SettleMs);
        std::printf("wakeups-after-game %.2f per s\n", bench::wakeupsPerSecondAtRest(seconds));
    } else if (mode == QLatin1String("presenting")) {
        seasonedPlayer(w->state());
        w->setForcedStops({0, 1, 1, 1, 1, 1});  // wins on lines and scatters
        w->play[1]->press();
        std::printf("cpu-presenting %.2f %%\n", cpuWhile(seconds));
    } else if (mode == QLatin1String("feature")) {
        // The feature in virtual time: the memory it leaves behind, not its pace.
        platform::VirtualClock clock;
        seasonedPlayer(w->state());
        w->setForcedStops({0, 21, 5, 9, 2, 10});
        w->play[1]->press();
        clock.advanceUntil([&] { return w->state().dovecell == 0 && w->play[1]->isEnabled(); }, 600000, 50);
        std::printf("rss-after-feature %.1f MB\n", residentMb());
    }
    std::fflush(stdout);
    std::_Exit(0);
}
