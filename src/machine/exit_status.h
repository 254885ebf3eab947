#pragma once
// What the program's status tells a script or a session manager when it ends.

namespace krovel {

// The machine was played and its exit saved the player.
inline constexpr int ExitSaved = 0;
// The machine did not start: no display, a folder another machine plays in
// or that cannot be locked, a player another machine plays. No player file
// was written.
inline constexpr int ExitNotStarted = 1;
// The machine was played, but the exit could not save the player: the file
// holds what the last save that worked wrote.
inline constexpr int ExitNotSaved = 2;

}  // namespace krovel
