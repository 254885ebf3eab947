#include "machine/main_window.h"

namespace krovel {

// Not built yet.
void krovel::Timer1_Timer() {}

}  // namespace krovel
