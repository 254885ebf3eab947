// Measures the machine as a player feels it, in a real window:
//   krovel_probe startup <launch-ns>  time from launch to the first painted
//                                     window with the sounds loaded, and the
//                                     resident memory then
//   krovel_probe idle <seconds>       CPU used while the machine stands idle
//   krovel_probe presenting <seconds> CPU used while a win is presented
//   krovel_probe feature              resident memory after a whole feature
// Each mode prints one line "name value unit". Player files go to a
// temporary directory.

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPaintEvent>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <ctime>
#include <sys/resource.h>

#include "machine/main_window.h"
#include "platform/message_box.h"
#include "platform/program_end.h"
#include "platform/virtual_clock.h"
#include "players/player_globals.h"

namespace {

std::int64_t nowNs() {
    timespec t{};
    clock_gettime(CLOCK_REALTIME, &t);
    return std::int64_t{t.tv_sec} * 1000000000 + t.tv_nsec;
}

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

// Notes the moment the main window is first painted.
class FirstPaint : public QObject {
public:
    std::int64_t at = 0;
    bool eventFilter(QObject* o, QEvent* e) override {
        if (!at && e->type() == QEvent::Paint && qobject_cast<QWidget*>(o) && static_cast<QWidget*>(o)->isWindow())
            at = nowNs();
        return false;
    }
};

// A player with enough history that the payback lets a feature through.
void seasonedPlayer(krovel::GameState& s) {
    s.totalWagered = 1000000;
    s.totalWon = 870000;
    s.totalInvested = 200000;
    s.bank = 70000;
}

double cpuWhile(int seconds) {
    const double before = cpuSeconds();
    QTest::qWait(seconds * 1000);
    return (cpuSeconds() - before) / seconds * 100.0;
}

}  // namespace

int main(int argc, char* argv[]) {
    const std::int64_t launched = argc > 2 ? QByteArray(argv[2]).toLongLong() : nowNs();
    QApplication app(argc, argv);
    QTemporaryDir work;
    QDir::setCurrent(work.path());
    platform::setMessagePresenter([](const platform::Message&) {});
    platform::setProgramEndHandler([] {});
    const QString mode = argc > 1 ? QString::fromLatin1(argv[1]) : QStringLiteral("startup");
    const int seconds = argc > 2 ? QByteArray(argv[2]).toInt() : 10;

    FirstPaint paint;
    app.installEventFilter(&paint);
    auto* w = new krovel::krovel;
    w->Form_Load();
    QElapsedTimer wait;
    wait.start();
    while (!paint.at && wait.elapsed() < 5000) QApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);

    if (mode == QLatin1String("startup")) {
        std::printf("startup %.1f ms\n", double(paint.at - launched) / 1e6);
        std::printf("rss-after-startup %.1f MB\n", residentMb());
    } else if (mode == QLatin1String("idle")) {
        std::printf("cpu-idle %.2f %%\n", cpuWhile(seconds));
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
