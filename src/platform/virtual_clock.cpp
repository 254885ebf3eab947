/*
 * Drives GameTimers on a simulated millisecond clock for tests: constructing a VirtualClock
 * installs it, and each started timer is kept with a due time and an order number that breaks
 * ties. Time moves only through pause, pauseFrom and advance; doEvents and advance fire the timers
 * that have come due, each firing moving its timer on.
 */
#include "platform/virtual_clock.h"

#include <QCoreApplication>
#include <algorithm>
#include <numeric>

#include "platform/game_timer.h"

namespace platform {

VirtualClock::VirtualClock() { installClock(this); }

VirtualClock::~VirtualClock() {
    if (&clock() == this) installClock(nullptr);
}

void VirtualClock::pause(int ms) {
    if (m_watch) m_watch();
    m_pauses.push_back(ms);
    if (ms > 0) m_now += ms;
}

void VirtualClock::pauseFrom(std::int64_t startNs, int ms) {
    // Pauses for what is left of ms counted from startNs on the steady clock, rounded up to whole
    // milliseconds and never negative: 10 ms from a start 3.2 ms ago pauses 7 ms.
    const std::int64_t left = std::max<std::int64_t>(startNs + std::int64_t{ms} * NsPerMs - steadyNs(), 0);
    pause(static_cast<int>((left + NsPerMs - 1) / NsPerMs));
}

void VirtualClock::doEvents() {
    ++m_doEventsCount;
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    const QList<std::function<void()>> pending = std::exchange(m_pending, {});
    for (const auto& fn : pending) fn();
    // Each timer that fell due has one tick waiting, as in a real event queue.
    std::vector<Scheduled> due;
    // The due list is taken before any firing, and each entry is checked again just before it
    // fires, since an earlier tick may stop, restart or reschedule another timer.
    for (const Scheduled& s : m_timers)
        if (s.due <= m_now) due.push_back(s);
    std::sort(due.begin(), due.end(), [](const Scheduled& a, const Scheduled& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    for (const Scheduled& s : due) {
        auto it = std::find_if(m_timers.begin(), m_timers.end(),
                               [&](const Scheduled& x) { return x.timer == s.timer; });
        if (it != m_timers.end() && it->due <= m_now) fire(s.timer);
    }
}

void VirtualClock::aboutToPumpEvents() {
    if (m_watch) m_watch();
}

void VirtualClock::startTimer(GameTimer& timer) {
    stopTimer(timer);
    // An interval of 0 or less is treated as 1 ms, so such a timer still moves forward each time
    // it fires.
    m_timers.push_back({&timer, m_now + std::max(timer.interval(), 1), m_order++});
}

void VirtualClock::stopTimer(GameTimer& timer) {
    m_timers.erase(std::remove_if(m_timers.begin(), m_timers.end(),
                                  [&](const Scheduled& s) { return s.timer == &timer; }),
                   m_timers.end());
}

VirtualClock::Scheduled* VirtualClock::nextDue(std::int64_t limit) {
    Scheduled* best = nullptr;
    for (Scheduled& s : m_timers) {
        if (s.due > limit || s.timer->isTicking()) continue;
        if (!best || s.due < best->due || (s.due == best->due && s.order < best->order)) best = &s;
    }
    return best;
}

void VirtualClock::fire(GameTimer* timer) {
    auto it = std::find_if(m_timers.begin(), m_timers.end(), [&](const Scheduled& s) { return s.timer == timer; });
    if (it == m_timers.end()) return;
    // Qt's precise timers: the next tick is one interval after this one was
    // due, or one interval from now when this tick came late.
    const std::int64_t interval = std::max(timer->interval(), 1);
    std::int64_t next = it->due + interval;
    // Interval 100, due 200, now 450: next would be 300, already past, so it becomes 550 and no
    // catch-up ticks follow.
    if (next < m_now) next = m_now + interval;
    it->due = next;
    it->order = m_order++;
    timer->fire();
}

void VirtualClock::advance(std::int64_t ms) {
    const std::int64_t target = m_now + ms;
    while (Scheduled* s = nextDue(target)) {
        // The clock jumps to each firing's due time, so a handler reads the time its tick was due;
        // a due time already passed leaves the clock where it is.
        if (s->due > m_now) m_now = s->due;
        fire(s->timer);
    }
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    if (m_now < target) m_now = target;
}

bool VirtualClock::advanceUntil(const std::function<bool()>& cond, std::int64_t limitMs, std::int64_t stepMs) {
    const std::int64_t end = m_now + limitMs;
    while (!cond()) {
        if (m_now >= end) return false;
        advance(std::min(stepMs, end - m_now));
    }
    return true;
}

void VirtualClock::atNextDoEvents(std::function<void()> fn) { m_pending.push_back(std::move(fn)); }

void VirtualClock::watchPausesAndPumps(std::function<void()> watch) { m_watch = std::move(watch); }

std::int64_t VirtualClock::pausedTotal() const {
    return std::accumulate(m_pauses.begin(), m_pauses.end(), std::int64_t{0});
}

void VirtualClock::clearLog() {
    m_pauses.clear();
    m_doEventsCount = 0;
}

std::int64_t VirtualClock::dueTime(const GameTimer& timer) const {
    for (const Scheduled& s : m_timers)
        if (s.timer == &timer) return s.due;
    return -1;
}

}  // namespace platform
