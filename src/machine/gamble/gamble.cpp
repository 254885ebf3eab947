#include "machine/main_window.h"

namespace krovel {

// Not built yet.
void krovel::doublebutton_Click() {}
void krovel::betred_Click() {}
void krovel::betblack_Click() {}
void krovel::cancelbet_Click() {}
void krovel::payGambleAtExit() {}

}  // namespace krovel
