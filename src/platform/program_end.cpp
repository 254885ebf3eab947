#include "platform/program_end.h"

#include <cstdio>
#include <cstdlib>


namespace platform {

namespace {
std::function<void()>& handler() {
    static std::function<void()> h;
    return h;
}
}  // namespace

void setProgramEndHandler(std::function<void()> h) { handler() = std::move(h); }

void endProgramNow() {
    if (handler()) {
        handler()();
        return;
    }
    std::fflush(nullptr);
    std::_Exit(0);
}

}  // namespace platform
