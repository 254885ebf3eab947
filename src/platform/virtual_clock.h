#pragma once
// Virtual time for tests. Pauses advance the time without running anything;
// timers tick only when the test advances time or a handler pumps events,
// in the order they fall due, with the scheduling of Qt's precise timers
// (a late tick is followed by the next one a whole interval later).

#include <QList>
#include <functional>
#include <vector>

#include "platform/clock.h"

namespace platform {

class VirtualClock final : public Clock {
public:
    VirtualClock();   // installs itself
    ~VirtualClock() override;  // goes back to the real clock

    void pause(int ms) override;
    std::int64_t steadyNs() const override { return m_now * NsPerMs; }
    // A pause of what is left of the `ms` after `startNs`, logged like any other.
    void pauseFrom(std::int64_t startNs, int ms) override;
    void doEvents() override;
    void aboutToPumpEvents() override;
    std::int64_t reading() const override { return m_now; }
    void startTimer(GameTimer& timer) override;
    void stopTimer(GameTimer& timer) override;

    std::int64_t now() const { return m_now; }
    // Lets time run for ms milliseconds, ticking every timer that falls due.
    void advance(std::int64_t ms);
    // Advances until cond() holds or limitMs have passed; returns cond().
    bool advanceUntil(const std::function<bool()>& cond, std::int64_t limitMs, std::int64_t stepMs = 1);

    // Runs fn inside the next event pump (a click or menu command that
    // arrives while a handler processes pending events).
    void atNextDoEvents(std::function<void()> fn);

    // Runs `watch` at every pause, before the time moves, and at every event
    // pump, before the pump's own hook (setBeforeEventPump) and its events:
    // it sees the machine exactly as the running handler left it. An empty
    // function removes it.
    void watchPausesAndPumps(std::function<void()> watch);

    // Every pause made, in order, and how many event pumps ran.
    const std::vector<int>& pauses() const { return m_pauses; }
    std::int64_t pausedTotal() const;
    int doEventsCount() const { return m_doEventsCount; }
    void clearLog();

    // When the timer is due next, or -1 when it is stopped.
    std::int64_t dueTime(const GameTimer& timer) const;

private:
    struct Scheduled {
        GameTimer* timer;
        std::int64_t due;
        std::uint64_t order;
    };
    Scheduled* nextDue(std::int64_t limit);
    void fire(GameTimer* timer);

    std::int64_t m_now = 0;
    std::uint64_t m_order = 0;
    std::vector<Scheduled> m_timers;
    std::vector<int> m_pauses;
    int m_doEventsCount = 0;
    QList<std::function<void()>> m_pending;
    std::function<void()> m_watch;
};

}  // namespace platform
