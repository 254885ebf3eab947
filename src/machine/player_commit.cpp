// The settled moments at which the current player's record is committed.

#include "machine/main_window.h"

namespace krovel {

bool krovel::moneySettled() const { return !s.baseWinPending && !featureUnderWay() && !s.gambleSpinDecided; }

void krovel::commitPlayer() {
    if (!moneySettled()) return;
    // Once the exit has run, its save is the record's last word.
    if (m_exiting) return;
    // A file that could not be set aside is saved over by no one: the exit
    // tries to set it aside first.
    if (m_playerFileDamaged) return;
    m_recordCommit.commit(s, this);
}

}  // namespace krovel
