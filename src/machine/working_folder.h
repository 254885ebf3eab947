#pragma once
// One machine per working folder: the player files of a folder belong to the
// machine that started there first.

#include <QString>

namespace krovel {

// Takes the working folder's lock for the rest of the program, before any
// player file is read. When another machine holds it, or the folder cannot be
// locked at all (it cannot be opened, or the lock call fails), tells the
// player why (a message box, and one line on standard error) and returns
// false: the program must then end with a non-zero status, having touched no
// player file.
bool claimWorkingFolder();

// Tells the player why this machine does not play: one line on standard
// error ("krovel: <line>"), then a message box.
void refuseToPlay(const QString& line, const QString& message);

}  // namespace krovel
