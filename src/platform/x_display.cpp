/*
 * Works out, before any window exists, which Qt window platform and which X display the program
 * would use, taking command-line options first and environment variables after, and whether that
 * display opens. missingDisplayMessage chains the other functions: it stays silent unless the
 * platform resolves to the X one, then tries a connection to the display and, only when none
 * opens, builds the text that tells the user why and how to start with a virtual display.
 */
#include "platform/x_display.h"

#include <cstdlib>
#include <cstring>

// Xlib's macros (None, Bool, Status...) clash with other names: include it last.
#include <X11/Xlib.h>

namespace platform {

namespace {

constexpr const char* XPlatform = "xcb";

// The value of the option `name` ("-name value" or "--name value"), or null.
const char* optionValue(int argc, char** argv, const char* name) {
    const char* value = nullptr;
    // The loop stops one argument short of the end because an option needs a value after it; a
    // later match overwrites an earlier one, so "-display :0 --display :1" yields ":1".
    for (int i = 1; i + 1 < argc; ++i) {
        const char* arg = argv[i];
        // Skipping one dash lets "--name" be matched exactly like "-name".
        if (arg[0] == '-' && arg[1] == '-') ++arg;
        if (arg[0] == '-' && std::strcmp(arg + 1, name) == 0) value = argv[i + 1];
    }
    return value;
}

}  // namespace

std::string windowPlatform(int argc, char** argv, const char* envPlatform, bool waylandSession) {
    const char* chosen = optionValue(argc, argv, "platform");
    if (!chosen) chosen = envPlatform;
    std::string name = chosen ? chosen : "";
    // "xcb;wayland" keeps "xcb"; the next line then turns "xcb:opt" into "xcb".
    name = name.substr(0, name.find(';'));  // the first of a list of fallbacks
    name = name.substr(0, name.find(':'));
    // A name left empty after the cuts falls through to the session default.
    if (!name.empty()) return name;
    return waylandSession ? "wayland" : XPlatform;
}

std::string xDisplayName(int argc, char** argv, const char* envDisplay) {
    const char* chosen = optionValue(argc, argv, "display");
    if (!chosen) chosen = envDisplay;
    return chosen ? chosen : "";
}

bool xDisplayReachable(const std::string& name) {
    if (name.empty()) return false;
    Display* display = XOpenDisplay(name.c_str());
    if (!display) return false;
    XCloseDisplay(display);
    return true;
}

std::string missingDisplayMessage(int argc, char** argv) {
    const char* session = std::getenv("XDG_SESSION_TYPE");
    // Wayland counts only when the session type says so and a Wayland display is also named.
    const bool wayland = session && std::strcmp(session, "wayland") == 0 && std::getenv("WAYLAND_DISPLAY");
    if (windowPlatform(argc, argv, std::getenv("QT_QPA_PLATFORM"), wayland) != XPlatform) return {};
    const std::string display = xDisplayName(argc, argv, std::getenv("DISPLAY"));
    if (xDisplayReachable(display)) return {};
    const std::string which = display.empty() ? "DISPLAY is not set" : "DISPLAY is " + display;
    // This name is used only in the example command when argv[0] is missing.
    const std::string program = argc > 0 && argv[0] ? argv[0] : "krovel";
    return "krovel: no X display could be opened (" + which +
           ").\n"
           "Krovel shows its window on an X display. Start it from a terminal of a desktop\n"
           "session, or give it a virtual display with xvfb-run, for example:\n"
           "    xvfb-run -a " + program + "\n";
}

}  // namespace platform
