#include "machine/main_window.h"

namespace krovel {

// Not built yet.
void krovel::SettleGame() {}
void krovel::payPendingBaseWin() {}

}  // namespace krovel
