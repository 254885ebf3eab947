/*
 * Gives each machine state a name for messages and test reports, found by the state's place in the
 * enum.
 */
#include "machine/input_gate.h"

namespace krovel::input_gate {

namespace {
// The names follow the order of MachineState, so they must be reordered with the enum.
constexpr std::array<const char*, MachineStateCount> StateNames = {
    "idle", "game starting", "game", "feature waiting", "free games", "gamble open", "gamble spin", "secondary window", "exit",
};
}  // namespace

const char* nameOf(MachineState state) { return StateNames[static_cast<std::size_t>(state)]; }

}  // namespace krovel::input_gate
