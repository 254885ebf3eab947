// The machine's state as the input gate sees it, read from the game's own
// flags. A game, the free games or a running ball outrank a secondary window:
// the About window can be opened during a game, and the game goes on under it.

#include "machine/main_window.h"

namespace krovel {

MachineState krovel::machineState() const {
    if (m_exiting) return MachineState::Exit;
    if (s.gambleSpinDecided) return MachineState::GambleSpin;
    if (m_gameUnderWay) return MachineState::Game;
    if (s.dovecell >= 1) return MachineState::FreeGames;
    if (m_featurePending) return MachineState::FeatureWaiting;
    if (isHidden()) return MachineState::SecondaryWindow;
    if (!pandouble->isHidden()) return MachineState::GambleOpen;
    return MachineState::Idle;
}

}  // namespace krovel
