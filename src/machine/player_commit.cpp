// The player's record on disk follows the money: at every moment the file
// holds what a clean exit at that moment would save.

#include "machine/engine/paying_rules.h"
#include "machine/main_window.h"
#include "platform/message_box.h"
#include "players/options_texts.h"
#include "players/options_window.h"
#include "players/player_globals.h"

namespace krovel {

PlayerRecord krovel::exitRecord() const {
    GameState paid = s;
    payEverythingOwed(paid);
    return playerRecordOf(paid);
}

void krovel::keepRecordCurrent() {
    if (m_exiting) return;  // the exit's own save is the last word
    const PlayerRecord record = exitRecord();
    // Written when what the file should hold changes: a save that failed is
    // tried again with the next change, not with the same record at every pump.
    if (!m_saves.lastRecordIs(s.playerFile, record)) m_saves.save(s.playerFile, record, nullptr);
    const QString error = m_saves.lastFailure();
    if (error.isEmpty()) {
        m_saveFailureTold.clear();
        return;
    }
    // Told once, and only while the player is at rest: a message box in the
    // middle of a game would run the game's events inside it, so a failure in
    // a game is told after it.
    const MachineState state = machineState();
    if (error == m_saveFailureTold || (state != MachineState::Idle && state != MachineState::SecondaryWindow)) return;
    m_saveFailureTold = error;
    // Over the options window, its own title.
    frmkroveloptions* options = frmkroveloptions::loaded();
    const bool overOptions = options && options->isVisible();
    platform::showMessage(overOptions ? static_cast<QWidget*>(options) : this,
                          overOptions ? QString::fromLatin1(options_texts::Title) : QStringLiteral("RADAZ_IZIVER"),
                          QStringLiteral("The player record could not be saved to %1:\r%2\r"
                                         "Play goes on unsaved, and the machine tries again at every change.")
                              .arg(s.playerFile, error),
                          platform::MessageIcon::Warning);
}

bool krovel::savePlayer(QString* error) { return m_saves.save(s.playerFile, exitRecord(), error); }

}  // namespace krovel
