#pragma once
// SIGINT, SIGTERM and SIGHUP (Ctrl+C, kill, a logout) delivered into the
// event loop, so that they end the program through its normal exit.
//
// The signal handler only writes the signal's number into a socket pair (the
// one thing it may safely do); a socket notifier reads it in the event loop,
// also in an event pump of a running handler, and runs the action there. The
// action runs once: a signal that follows changes nothing.

#include <functional>

namespace platform {

// Installs the handlers (once per process) and arms `action` for the first
// signal that comes; a later call replaces the action and arms it again.
// False, with the reason on standard error, when they could not be installed.
bool installTerminationSignals(std::function<void(int signal)> action);

}  // namespace platform
