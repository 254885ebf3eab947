#pragma once
// A machine for GUI tests: a temporary working directory for the player
// files, virtual time, message boxes captured instead of shown, the sounds
// asked for recorded, and the program's end observed instead of ending the
// test.

#include <QDir>
#include <QTemporaryDir>
#include <memory>
#include <vector>

#include "machine/main_window.h"
#include "platform/message_box.h"
#include "platform/virtual_clock.h"
#include "players/player_record.h"
#include "support/sound_requests.h"

namespace krovel::testing {

class MachineFixture {
public:
    // Creates the window; call start() to run its start-up.
    MachineFixture();
    ~MachineFixture();

    krovel& window() { return *m_window; }
    GameState& state() { return m_window->state(); }
    platform::VirtualClock& clock() { return *m_clock; }
    QString workDir() const { return m_dir.path(); }
    QString filePath(const QString& name) const { return m_dir.filePath(name); }

    void start();  // Form_Load

    // Writes `record` into the player file `name` of the working directory.
    void writePlayer(const QString& name, const PlayerRecord& record);

    // Messages shown so far, oldest first.
    std::vector<platform::Message> messages;
    // Sounds asked for since the window was made, or since sounds.clear().
    SoundRequests sounds;
    bool programEnded = false;
    int exitStatus = -1;  // the status the program ended with

    // Plays one paid game on the given stops by pressing play button `button`.
    void playWithStops(int button, std::array<int, 6> stops);

private:
    QTemporaryDir m_dir;
    QString m_previousDir;
    std::unique_ptr<platform::VirtualClock> m_clock;
    std::unique_ptr<krovel> m_window;
};

}  // namespace krovel::testing
