#include "machine/main_window.h"

namespace krovel {

// Not built yet.
void krovel::Timerwincounter_Timer() {}

}  // namespace krovel
