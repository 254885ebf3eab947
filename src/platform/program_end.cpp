/*
 * Ends the process at once with a status, unless a test handler takes the status instead.
 */
#include "platform/program_end.h"

#include <cstdio>
#include <cstdlib>

namespace platform {

namespace {
std::function<void(int)>& handler() {
    static std::function<void(int)> h;
    return h;
}
}  // namespace

void setProgramEndHandler(std::function<void(int)> h) { handler() = std::move(h); }

void endProgramNow(int status) {
    if (handler()) {
        handler()(status);
        return;
    }
    // _Exit flushes no stdio buffer, so pending output is flushed here first.
    std::fflush(nullptr);
    std::_Exit(status);
}

}  // namespace platform
