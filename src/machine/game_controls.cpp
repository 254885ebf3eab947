#include "machine/main_window.h"

namespace krovel {

// Not built yet.
void krovel::COINSIN_Click() {}
void krovel::mnuquickcredit_Click() {}
void krovel::mnuzerocredit_Click() {}
void krovel::ways_Click(int) {}
void krovel::play_Click(int) {}

}  // namespace krovel
