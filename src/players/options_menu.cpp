// The main window's menu command "Options".

#include "machine/main_window.h"
#include "platform/sound.h"
#include "players/options_window.h"

namespace krovel {

// Nothing while free games run or the gamble panel is shown; otherwise the
// options window replaces the main window. A feature that has been triggered
// belongs to the player who triggered it: no switch of player until it is paid.
void krovel::mnuplayer_Click() {
    if (state().dovecell > 0 || featureUnderWay()) return;
    if (!pandouble->isHidden()) return;
    platform::StopSound();
    doublebutton->setEnabled(false);
    hide();
    frmkroveloptions::open(*this);
}

}  // namespace krovel
