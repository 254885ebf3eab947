#include "machine/main_window.h"

namespace krovel {

// Not built yet.
void krovel::Timer2_Timer() {}
void krovel::Timer4_Timer() {}

}  // namespace krovel
