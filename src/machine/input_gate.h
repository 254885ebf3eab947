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
// under way, no input takes credit out, changes the player, saves the record
// or opens the gamble. Adding credit, the information windows and the exit
// keep their behaviour.

#include <array>
#include <cstddef>

namespace krovel {

enum class MachineState {
    Idle,             // waiting for the player
    Game,             // a base game, from the play click until the controls are handed back
    FeatureWaiting,   // a feature triggered, its first free game not yet begun
    FreeGames,        // the free games are being played, until the feature is paid
    GambleOpen,       // the gamble panel is shown, no ball running
    GambleSpin,       // a guess: the ball is running
    SecondaryWindow,  // the options, pay-table or About window replaces the main window
    Exit,             // the program is ending
};
inline constexpr std::size_t MachineStateCount = 8;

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

// One row per input, one column per state, in the order of the enums.
//                                         Idle Game FeatW Free GOpen GSpin Second Exit
using Row = std::array<bool, MachineStateCount>;
inline constexpr std::array<Row, InputCount> Acts = {{
    /* Play            */ {true, false, false, false, false, false, false, false},
    /* SpaceBar        */ {true, false, false, false, false, false, false, false},
    /* Lines           */ {true, false, false, false, false, false, false, false},
    /* Coins           */ {true, false, false, false, false, false, false, false},
    /* Double          */ {true, false, false, false, false, false, false, false},
    /* Red             */ {false, false, false, false, true, false, false, false},
    /* Black           */ {false, false, false, false, true, false, false, false},
    /* TakeWin         */ {false, false, false, false, true, false, false, false},
    /* MenuAbout       */ {true, true, true, false, true, true, false, false},
    /* MenuCollect     */ {true, false, false, false, true, false, false, false},
    /* MenuPaytable    */ {true, true, true, false, false, false, false, false},
    /* MenuOptions     */ {true, false, false, false, false, false, false, false},
    /* MenuQuickCredit */ {true, true, true, false, true, true, false, false},
    /* MenuExit        */ {true, true, true, true, true, true, true, false},
    /* CloseRequest    */ {true, true, true, true, true, true, true, false},
    /* OptionsSlot     */ {true, false, false, false, false, false, true, false},
    /* OptionsNaming   */ {true, false, false, false, false, false, true, false},
    /* OptionsSetting  */ {true, false, false, false, false, false, true, false},
    /* OptionsOk       */ {true, false, false, false, false, false, true, false},
    /* OptionsClose    */ {true, false, false, false, false, false, true, false},
}};

constexpr bool acts(MachineState state, Input input) {
    return Acts[static_cast<std::size_t>(input)][static_cast<std::size_t>(state)];
}

// Names for messages and test reports.
const char* nameOf(MachineState state);
const char* nameOf(Input input);

}  // namespace input_gate

}  // namespace krovel
