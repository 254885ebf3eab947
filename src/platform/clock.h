#pragma once
// Time for the machine: pauses of the running handler, the pacing of the
// loops that animate, one pass of pending events, and the timers that drive
// the machine between clicks.
//
// The program runs on the real clock. Tests install a VirtualClock
// (virtual_clock.h) so that pauses cost no real time and timers tick only
// when the test advances time.

#include <cstdint>
#include <functional>

namespace platform {

class GameTimer;

constexpr std::int64_t NsPerMs = 1'000'000;

class Clock {
public:
    virtual ~Clock() = default;

    // The running handler sleeps; no events are handled meanwhile.
    virtual void pause(int ms) = 0;
    // A monotonic reading in nanoseconds, the time Pacer counts in.
    virtual std::int64_t steadyNs() const = 0;
    // The running handler sleeps until `ms` after the reading `startNs`; no
    // events are handled meanwhile. Not at all when that moment has passed.
    virtual void pauseFrom(std::int64_t startNs, int ms) = 0;
    // Handles the events that are pending now, once.
    virtual void doEvents() = 0;
    // Called first by every doEvents(), before the before-pump hook; a test
    // clock watches the machine there.
    virtual void aboutToPumpEvents() {}
    // A reading of the clock in milliseconds, used to reseed the random source.
    virtual std::int64_t reading() const = 0;

    // Timer scheduling, called by GameTimer only.
    virtual void startTimer(GameTimer& timer) = 0;
    virtual void stopTimer(GameTimer& timer) = 0;
};

// Paces a loop that moves something and then pauses: each step's pause ends
// at the previous step's deadline plus the step's own length, so the time the
// step spent moving and drawing comes out of its pause instead of adding to
// it. A step that ends after its deadline (a stalled display, a loaded
// machine) pauses for 0, and the count starts again from that moment: no
// burst of short steps follows to catch up.
class Pacer {
public:
    Pacer();  // the first deadline is now
    // Ends the step: pauses until its deadline, `ms` after the previous one.
    void pause(int ms);

private:
    std::int64_t m_deadline;
};

// The clock in use: the real one unless a test installed another.
Clock& clock();
// Installs a clock (not owned); nullptr goes back to the real clock.
// Install it before creating any GameTimer.
void installClock(Clock* clock);

// Runs `hook` at the start of every doEvents(), before any pending event is
// handled; an empty function removes it.
void setBeforeEventPump(std::function<void()> hook);
void runBeforeEventPump();

// Shorthands used by the game procedures.
inline void pause(int ms) { clock().pause(ms); }
inline void doEvents() {
    clock().aboutToPumpEvents();
    runBeforeEventPump();
    clock().doEvents();
}

}  // namespace platform
