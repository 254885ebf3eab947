// The main window's menu command "Options".

#include "machine/main_window.h"
#include "platform/sound.h"
#include "players/options_window.h"

namespace krovel {

// The options window replaces the main window, unless the input gate says
// otherwise: a game, a feature or a gamble under way belongs to the player who
// paid for it, so no switch of player or save until it is settled.
void krovel::mnuplayer_Click() {
    if (!accepts(Input::MenuOptions)) return;
    platform::StopSound();
    doublebutton->setEnabled(false);
    hide();
    frmkroveloptions::open(*this);
}

}  // namespace krovel
