#include "machine/main_window.h"

namespace krovel {

// Not built yet.
void krovel::ReelResult1() {}
void krovel::ReelResult2() {}
void krovel::ReelResult3() {}
void krovel::ReelResult4() {}
void krovel::ReelResult5() {}
void krovel::ReelResult(int) {}

}  // namespace krovel
