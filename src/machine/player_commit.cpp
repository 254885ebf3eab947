// The settled moments at which the current player's record is committed.

#include "machine/main_window.h"

namespace krovel {

// No game, feature, gamble or exit holds any of the player's money. An open
// gamble holds its stake: the record from before Double stays the last word
// until the gamble ends. Once the exit has run, its save is the last word.
bool krovel::moneySettled() const {
    const MachineState state = machineState();
    return state == MachineState::Idle || state == MachineState::SecondaryWindow;
}

void krovel::commitPlayer() {
    if (!moneySettled()) return;
    // A file that could not be set aside is saved over by no one: the exit
    // tries to set it aside first.
    if (m_playerFileDamaged) return;
    m_recordCommit.commit(s, this);
}

}  // namespace krovel
