#pragma once
// Time for the machine: pauses of the running handler, one pass of pending
// events, and the timers that drive the machine between clicks.
//
// The program runs on the real clock. Tests install a VirtualClock
// (virtual_clock.h) so that pauses cost no real time and timers tick only
// when the test advances time.

#include <cstdint>
#include <functional>

namespace platform {

class GameTimer;

class Clock {
public:
    virtual ~Clock() = default;

    // The running handler sleeps; no events are handled meanwhile.
    virtual void pause(int ms) = 0;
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
