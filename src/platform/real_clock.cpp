// The clock of the running program: real sleeps, Qt's event loop and QTimer.

#include <QCoreApplication>
#include <QDateTime>
#include <QThread>
#include <QTimer>
#include <unordered_map>

#include <sys/prctl.h>

#include "platform/clock.h"
#include "platform/game_timer.h"

namespace platform {

namespace {

class RealClock final : public Clock {
public:
    // The pauses pace the animations: each should end when it says, not up
    // to the kernel's default 50 us later, which adds up over a reel stop's
    // hundred steps. The slack is the thread's own, so it is set on the
    // thread that pauses.
    void pause(int ms) override {
        if (ms <= 0) return;
        static thread_local const bool tightened = ::prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL) == 0;
        Q_UNUSED(tightened);
        QThread::msleep(static_cast<unsigned long>(ms));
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
