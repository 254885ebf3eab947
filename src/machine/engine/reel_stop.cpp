#include "machine/main_window.h"

namespace krovel {

// Not built yet.
void krovel::reelStopStage() {}

}  // namespace krovel
