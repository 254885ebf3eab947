#pragma once
// The screen mode of the X display: a switch to another size for this run and
// the return to the mode the display had before the first switch. Works through
// its own X connection (XRandR), whatever Qt platform plugin runs; silent and
// harmless where there is no X display or no such mode.

#include <QSize>

namespace platform {

// Switches the screen to width x height. Remembers the screen's mode the first
// time. True when the screen has that size afterwards.
bool changeScreenMode(int width, int height);

// Returns the screen to the remembered mode, when a switch changed it.
void restoreScreenMode();

// The screen's size as the X server reports it now; empty without X.
QSize currentScreenSize();

}  // namespace platform
