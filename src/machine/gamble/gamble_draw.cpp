#include "machine/gamble/gamble_draw.h"

#include <cstdint>

#include "machine/engine/core/reel_random.h"
#include "platform/clock.h"

namespace krovel {

namespace {

// The one random source of the gamble, for the whole program.
ReelRandom& gambleRandom() {
    static ReelRandom random;
    return random;
}

int forcedDraw = 0;  // 1..16 when a test fixed the next draw

}  // namespace

int drawBallPosition() {
    int drawn = forcedDraw;
    forcedDraw = 0;
    if (drawn < 1 || drawn > 16)
        drawn = gambleRandom().drawOneTo(16, static_cast<std::uint64_t>(platform::clock().reading()));
    return sectorOfDraw(drawn);
}

void forceNextBallDraw(int drawn) { forcedDraw = drawn; }

}  // namespace krovel
