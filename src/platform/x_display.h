#pragma once
// Whether the windows of the program have an X display to go to. Asked before
// the application object is made: without a display, Qt's X platform ends the
// program with an abort, before any of ours could say what is wrong.

#include <string>

namespace platform {

// The window platform Qt will use: "-platform NAME" (or "--platform") among the
// arguments, else the first of QT_QPA_PLATFORM's names (`envPlatform`, may be
// null), else "wayland" in a Wayland session (where Qt prefers it), else "xcb",
// this build's X platform. Options after a ':' are dropped.
std::string windowPlatform(int argc, char** argv, const char* envPlatform, bool waylandSession = false);

// The X display the X platform will open: "-display NAME" (or "--display")
// among the arguments, else `envDisplay` (DISPLAY, may be null); "" for none.
std::string xDisplayName(int argc, char** argv, const char* envDisplay);

// True when an X connection to `name` opens ("" never does).
bool xDisplayReachable(const std::string& name);

// What to tell the user when the windows would go to an X display that cannot
// be opened; empty when there is nothing to tell. Reads QT_QPA_PLATFORM, DISPLAY
// and, for a Wayland session, XDG_SESSION_TYPE and WAYLAND_DISPLAY.
std::string missingDisplayMessage(int argc, char** argv);

}  // namespace platform
