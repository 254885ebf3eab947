/*
 * Saves the player globals to the current player's file at settled moments of play, and warns the
 * player once for each distinct failure.
 */
#include "players/record_commit.h"

#include "platform/message_box.h"
#include "players/player_globals.h"

namespace krovel {

bool RecordCommit::commit(const GameState& s, QWidget* parent) {
    QString error;
    if (SavePlayerRecord(s, &error)) {
        m_failureTold.clear();
        return true;
    }
    // A failure that repeats the last told error stays silent; a success clears it, so a later
    // failure is told again.
    if (error != m_failureTold) {
        m_failureTold = error;
        platform::showMessage(parent, QStringLiteral("RADAZ_IZIVER"),
                              QStringLiteral("The player record could not be saved to %1:\r%2\r"
                                             "Play goes on, and the machine tries again after the next game.")
                                  .arg(s.playerFile, error),
                              platform::MessageIcon::Warning);
    }
    return false;
}

}  // namespace krovel
