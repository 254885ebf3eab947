/*
 * Reports whether play buttons 1 to 6, lines buttons 1 to 5 or COINS are enabled, returning true
 * at the first enabled one.
 */
#include "support/machine_checks.h"

#include "machine/main_window.h"

namespace krovel::testing {

bool playControlsUsable(const krovel& w) {
    for (int i = 1; i <= 6; ++i)
        if (w.play[i]->isEnabled()) return true;
    for (int i = 1; i <= 5; ++i)
        if (w.ways[i]->isEnabled()) return true;
    return w.COINSIN->isEnabled();
}

}  // namespace krovel::testing
