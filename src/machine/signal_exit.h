#pragma once
// Ctrl+C, kill and a logout (SIGINT, SIGTERM, SIGHUP) close the machine as
// its close box does: the exit pays what it settles, saves the player and
// restores the screen mode. Such an exit waits for no click: its messages go
// to standard error.

namespace krovel {

class krovel;

void exitOnTerminationSignals(krovel& window);

}  // namespace krovel
