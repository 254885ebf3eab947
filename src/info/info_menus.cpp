// The main window's menu commands that open the information windows.

#include "info/about_window.h"
#include "info/paytable_window.h"
#include "machine/main_window.h"

namespace krovel {

// The pay table replaces the main window, unless the input gate says otherwise.
void krovel::mnuptble_Click() {
    if (!accepts(Input::MenuPaytable)) return;
    krovelpays::open(*this);
}

// The About window replaces the main window, unless the input gate says otherwise.
void krovel::mnuabout_Click() {
    if (!accepts(Input::MenuAbout)) return;
    aboutkrovel::open(*this);
}

}  // namespace krovel
