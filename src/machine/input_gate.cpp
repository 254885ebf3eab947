#include "machine/input_gate.h"

namespace krovel::input_gate {

namespace {
constexpr std::array<const char*, MachineStateCount> StateNames = {
    "idle", "game", "feature waiting", "free games", "gamble open", "gamble spin", "secondary window", "exit",
};
constexpr std::array<const char*, InputCount> InputNames = {
    "play",       "space bar",    "lines",        "coins",        "double",      "red",         "black",
    "take win",   "about",        "collect",      "paytable",     "options",     "quick credit", "exit",
    "close",      "options slot", "options name", "options setting", "options ok", "options close",
};
}  // namespace

const char* nameOf(MachineState state) { return StateNames[static_cast<std::size_t>(state)]; }
const char* nameOf(Input input) { return InputNames[static_cast<std::size_t>(input)]; }

}  // namespace krovel::input_gate
