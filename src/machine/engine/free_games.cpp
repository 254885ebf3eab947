#include "machine/main_window.h"

namespace krovel {

// Not built yet.
void krovel::Timerfeature_Timer() {}
void krovel::walk() {}
void krovel::payFeatureAtExit() {}

}  // namespace krovel
