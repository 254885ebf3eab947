#pragma once
// One machine per working folder: the player files of a folder belong to the
// machine that started there first.

namespace krovel {

// Takes the working folder's lock for the rest of the program, before any
// player file is read. When another machine holds it, tells the player so
// (a message box, and one line on standard error) and returns false: the
// program must then end with a non-zero status, having touched no player file.
bool claimWorkingFolder();

}  // namespace krovel
