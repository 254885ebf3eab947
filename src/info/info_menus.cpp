// The main window's menu commands that open the information windows.

#include "info/about_window.h"
#include "info/paytable_window.h"
#include "machine/main_window.h"

namespace krovel {

// Nothing while free games run; otherwise the pay table replaces the main window.
void krovel::mnuptble_Click() {
    if (state().dovecell > 0) return;
    krovelpays::open(*this);
}

// Nothing while free games run; otherwise the About window replaces the main window.
void krovel::mnuabout_Click() {
    if (state().dovecell > 0) return;
    aboutkrovel::open(*this);
}

}  // namespace krovel
