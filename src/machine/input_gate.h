#pragma once
// What each input of the player does in each state of the machine.
//
// The machine handles pending events inside its handlers (the reset of every
// game, the reel stop, the feature's pumps, the gamble spin, the options
// window's slot switch), so any click, key, menu command or close request can
// arrive in the middle of a game. Every handler of an input asks this table
// first; an input the table ignores does nothing and is not kept for later.
//
// The rule the table keeps: while a game, the free games or a gamble spin are
// under way, no input changes the player, starts a game or opens the gamble,
// and nothing takes credit out that a game in motion could still need.
// Adding credit, the information windows and the exit keep their behaviour.

#include <array>
#include <cstddef>

namespace krovel {

enum class MachineState {
    Idle,             // waiting for the player
    GameStarting,     // a base game before its bet is booked: the per-game reset, a voided game's replacement
    Game,             // a base game with its bet booked, until the controls are handed back
    FeatureWaiting,   // a feature triggered, its first free game not yet begun
    FreeGames,        // the free games are being played, until the feature is paid
    GambleOpen,       // the gamble panel is shown, no ball running
    GambleSpin,       // a guess: the ball is running
    SecondaryWindow,  // the options, pay-table or About window replaces the main window
    Exit,             // the program is ending
};
inline constexpr std::size_t MachineStateCount = 9;

enum class Input {
    Play,             // play(1..6)
    SpaceBar,         // repeats the current bet
    Lines,            // ways(1..5)
    Coins,            // COINSIN
    Double,           // doublebutton
    Red,              // betred
    Black,            // betblack
    TakeWin,          // cancelbet
    MenuAbout,        // mnuabout
    MenuCollect,      // mnuzerocredit
    MenuPaytable,     // mnuptble
    MenuOptions,      // mnuplayer
    MenuQuickCredit,  // mnuquickcredit
    MenuExit,         // mnuexit
    CloseRequest,     // the close box, a logout or a termination signal
    OptionsSlot,      // machine(1..6) of the options window
    OptionsNaming,    // Enter in the options window's name box
    OptionsSetting,   // reel speed, win counter, screen resolution
    OptionsOk,        // btnokplayer
    OptionsClose,     // the options window's close box
};
inline constexpr std::size_t InputCount = 20;

namespace input_gate {

// What one input does: whether it acts in each state, by MachineState.
struct Row {
    Input input;
    const char* name;  // for messages and test reports
    std::array<bool, MachineStateCount> acts;
};

// One row per input, in the order of the enum (checked below).
//                                                 Idle   GStart Game   FeatW  Free   GOpen  GSpin  Second Exit
inline constexpr std::array<Row, InputCount> Rows = {{
    {Input::Play,            "play",            {true, false, false, false, false, false, false, false, false}},
    {Input::SpaceBar,        "space bar",       {true, false, false, false, false, false, false, false, false}},
    {Input::Lines,           "lines",           {true, false, false, false, false, false, false, false, false}},
    {Input::Coins,           "coins",           {true, false, false, false, false, false, false, false, false}},
    {Input::Double,          "double",          {true, false, false, false, false, false, false, false, false}},
    {Input::Red,             "red",             {false, false, false, false, false, true, false, false, false}},
    {Input::Black,           "black",           {false, false, false, false, false, true, false, false, false}},
    {Input::TakeWin,         "take win",        {false, false, false, false, false, true, false, false, false}},
    {Input::MenuAbout,       "about",           {true, true, true, true, false, true, true, false, false}},
    // Collect waits for a game's bet to be booked (until then the credit must
    // still cover it) and for the free games themselves. Once the bet is
    // booked, the game's win and the feature are paid on top of whatever
    // credit is left; in a gamble spin the stake is held apart from the credit.
    {Input::MenuCollect,     "collect",         {true, false, true, true, false, true, true, false, false}},
    {Input::MenuPaytable,    "paytable",        {true, true, true, true, false, false, false, false, false}},
    {Input::MenuOptions,     "options",         {true, false, false, false, false, false, false, false, false}},
    {Input::MenuQuickCredit, "quick credit",    {true, true, true, true, false, true, true, false, false}},
    {Input::MenuExit,        "exit",            {true, true, true, true, true, true, true, true, false}},
    {Input::CloseRequest,    "close",           {true, true, true, true, true, true, true, true, false}},
    {Input::OptionsSlot,     "options slot",    {true, false, false, false, false, false, false, true, false}},
    {Input::OptionsNaming,   "options name",    {true, false, false, false, false, false, false, true, false}},
    {Input::OptionsSetting,  "options setting", {true, false, false, false, false, false, false, true, false}},
    {Input::OptionsOk,       "options ok",      {true, false, false, false, false, false, false, true, false}},
    {Input::OptionsClose,    "options close",   {true, false, false, false, false, false, false, true, false}},
}};

constexpr bool rowsFollowInputOrder() {
    for (std::size_t i = 0; i < Rows.size(); ++i)
        if (Rows[i].input != static_cast<Input>(i)) return false;
    return true;
}
static_assert(rowsFollowInputOrder(), "each row of the input gate must stand at its input's place");

constexpr bool acts(MachineState state, Input input) {
    return Rows[static_cast<std::size_t>(input)].acts[static_cast<std::size_t>(state)];
}

// Names for messages and test reports.
const char* nameOf(MachineState state);
constexpr const char* nameOf(Input input) { return Rows[static_cast<std::size_t>(input)].name; }

}  // namespace input_gate

}  // namespace krovel
