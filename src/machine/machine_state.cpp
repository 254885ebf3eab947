// The machine's state as the input gate sees it, read from the game's own
// flags. Money decides before windows: a game, the free games, a running ball
// or an open gamble outrank a secondary window. The About window can be
// opened during a game or a gamble, which go on under it.

#include "machine/main_window.h"

namespace krovel {

MachineState krovel::machineState() const {
    if (m_exiting) return MachineState::Exit;
    if (s.gambleSpinDecided) return MachineState::GambleSpin;
    if (m_baseGame == BaseGameStage::Drawing) return MachineState::GameStarting;
    if (m_baseGame == BaseGameStage::Booked) return MachineState::Game;
    if (s.dovecell >= 1) return MachineState::FreeGames;
    if (s.featurePending) return MachineState::FeatureWaiting;
    if (s.gambleOpen) return MachineState::GambleOpen;
    if (isHidden()) return MachineState::SecondaryWindow;
    return MachineState::Idle;
}

}  // namespace krovel
