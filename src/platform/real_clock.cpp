// The clock of the running program: real sleeps on the monotonic clock, Qt's
// event loop and QTimer.

#include <QCoreApplication>
#include <QDateTime>
#include <QTimer>
#include <cerrno>
#include <ctime>
#include <unordered_map>

#include <sys/prctl.h>

#include "platform/clock.h"
#include "platform/game_timer.h"

namespace platform {

namespace {

constexpr std::int64_t NsPerS = 1'000'000'000;

class RealClock final : public Clock {
public:
    void pause(int ms) override {
        if (ms > 0) pauseFrom(steadyNs(), ms);
    }
    std::int64_t steadyNs() const override {
        timespec now{};
        ::clock_gettime(CLOCK_MONOTONIC, &now);
        return std::int64_t{now.tv_sec} * NsPerS + now.tv_nsec;
    }
    // The pauses pace the animations: each should end when it says, not up
    // to the kernel's default 50 us later, which adds up over a reel stop's
    // hundred steps. The slack is the thread's own, so it is set on the
    // thread that pauses.
    void pauseFrom(std::int64_t startNs, int ms) override {
        static thread_local const bool tightened = ::prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL) == 0;
        Q_UNUSED(tightened);
        const std::int64_t deadlineNs = startNs + std::int64_t{ms} * NsPerMs;
        const timespec deadline{static_cast<time_t>(deadlineNs / NsPerS), static_cast<long>(deadlineNs % NsPerS)};
        while (::clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &deadline, nullptr) == EINTR) {
        }
    }
    void doEvents() override { QCoreApplication::processEvents(QEventLoop::AllEvents); }
    std::int64_t reading() const override { return QDateTime::currentMSecsSinceEpoch(); }

    void startTimer(GameTimer& timer) override {
        QTimer*& qt = m_timers[&timer];
        if (!qt) {
            qt = new QTimer(&timer);
            qt->setTimerType(Qt::PreciseTimer);
            QObject::connect(qt, &QTimer::timeout, &timer, &GameTimer::fire);
            QObject::connect(&timer, &QObject::destroyed, [this, t = &timer] { m_timers.erase(t); });
        }
        qt->start(timer.interval());  // (re)starts the count
    }
    void stopTimer(GameTimer& timer) override {
        auto it = m_timers.find(&timer);
        if (it != m_timers.end()) it->second->stop();
    }

private:
    std::unordered_map<GameTimer*, QTimer*> m_timers;
};

Clock* installed = nullptr;

std::function<void()>& beforeEventPump() {
    static std::function<void()> hook;
    return hook;
}

}  // namespace

Clock& clock() {
    static RealClock real;
    return installed ? *installed : real;
}

void installClock(Clock* c) { installed = c; }

void setBeforeEventPump(std::function<void()> hook) { beforeEventPump() = std::move(hook); }

void runBeforeEventPump() {
    if (beforeEventPump()) beforeEventPump()();
}

}  // namespace platform
