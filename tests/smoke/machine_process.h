#pragma once
// The real machine in a child process of a smoke test: started as the program
// starts it (termination signals included) in the working directory the test
// chose, telling the test through standard output what it does. A test reads
// those lines, signals or kills the child, and checks the player file.

#include <QProcess>
#include <QStringList>
#include <optional>

#include "players/player_record.h"

namespace krovel {
class krovel;
struct GameState;
}

namespace krovel::smoke {

// ---- In the child ----
// Creates the main window as main() does and runs its start-up.
krovel& startMachine();
// A line to the test, flushed at once.
void tell(const QByteArray& line);
// "R <games> <bank> <won> <wagered> <invested>": the player as it stands.
void tellRecord(const GameState& s);

// ---- In the test ----
QByteArray recordLine(const PlayerRecord& r);
std::optional<PlayerRecord> recordOfLine(const QByteArray& line);
bool balanced(const PlayerRecord& r);
// Starts this executable again with `arguments`, in `folder`.
void startChild(QProcess& child, const QString& folder, const QStringList& arguments);
// Reads the child's lines until one starts with `prefix` (returned) or the
// child ends or `timeoutMs` passes (empty). `seen` collects every line read.
QByteArray waitForLine(QProcess& child, const QByteArray& prefix, int timeoutMs, QList<QByteArray>* seen);
// The player file of slot 1 in `folder`, when it loads.
std::optional<PlayerRecord> savedPlayer(const QString& folder);

}  // namespace krovel::smoke
