#pragma once
// The current player's record committed at the settled moments of play, so
// that a crash, a kill or a power cut loses at most the game under way.

#include <QString>

#include "machine/engine/game_state.h"

class QWidget;

namespace krovel {

class RecordCommit {
public:
    // Saves the player globals into `playerFile` (an atomic save, synced to
    // the disk). A failure is told to the player and play goes on; the same
    // failure is not told again at the next commits, which keep trying.
    bool commit(const GameState& s, QWidget* parent);

private:
    QString m_failureTold;
};

}  // namespace krovel
