#pragma once
// The texts of the options window. The blanks are part of each text: every
// place that sets a label has its own spacing.

#include <array>

namespace krovel::options_texts {

constexpr const char* Title = "ZUDO Zodore";  // of every message box
constexpr const char* Caption = "Krovel Options";

// A slot whose record another machine plays, around what the record locks
// say of it ("the record in krovel2.dat (...) is played by ...").
constexpr const char* PlayedElsewhereBefore = "This player cannot be played here: ";
constexpr const char* PlayedElsewhereAfter = ".\rThe machine stays with the player it has.";

// The six statistics labels, in the order games, wagered, won, winning or
// losing, returned, invested.
constexpr int StatisticCount = 6;

struct StatisticTexts {
    const char* withFigure;          // followed by the figure (activation and slot switch)
    const char* aloneOnActivation;   // no games played, set by the activation
    const char* aloneOnSwitch;       // no games played, set by the slot switch and the naming
};

constexpr std::array<StatisticTexts, StatisticCount> Statistics = {{
    {"Games Played            ", "Games Played      ", "Games Played          "},
    {"Total Wagered           ", "Total Wagered     ", "Total Wagered         "},
    {"Total Won                   ", "Total Won      ", "Total Won          "},
    {"Winning/Losing           ", "Winning/Losing     ", "Winning/Losing      "},
    {"Returned To Player     % ", "Returned To Player     ", "Returned To Player "},
    {"Total Invested             ", "Total Invested      ", "Total Invested     "},
}};
constexpr int ReturnedStatistic = 4;
// "Returned To Player" of a record with games but nothing wagered: no figure.
constexpr const char* ReturnedWithoutFigure = "Returned To Player     ";

// The current-player line, followed by the name in capitals.
constexpr const char* CurrentOnActivation = "Current Player    ";
constexpr const char* CurrentOnSwitchWithGames = "Current Player   ";
constexpr const char* CurrentOnSwitchWithoutGames = "Current Player    ";
constexpr const char* CurrentOnNaming = "Current Player  ";

// "No Information On" NAME "Yet", for a player without games.
struct NoInformation {
    const char* before;
    const char* after;
};
constexpr NoInformation NoInformationOnActivation{"No Information On      ", "    Yet"};
constexpr NoInformation NoInformationOnSwitch{"No Information On     ", "   Yet"};

constexpr const char* NothingEntered = "Nothing Entered";
constexpr const char* NameTooLong = "Name Too Long";

// Slot-button captions.
constexpr const char* NoUserYet = "No User Yet  ";
constexpr const char* UnreadableSlot = "Unreadable file";

// The texts the controls are built with.
constexpr const char* PlayerNamePrompt = "Input Player Name                                     Then Enter";
constexpr const char* SlotButtonInitial = " ";
constexpr const char* Help =
    "Current Player can be changed at any time by setting name in text box above and pressing ENTER. "
    "Alternativly if Player exists just press button bearing players name. ";
constexpr const char* OkButton = "O.K. Close Options";
constexpr const char* WinCounterFrame = "Win Counter";
constexpr const char* ResolutionFrame = "Screen Resolution";
constexpr const char* SpeedFrame = "Reel Speed";
constexpr const char* FasterSlower = "<<<Faster                              Slower>>>";
constexpr const char* SpeedLabelInitial = "Label1";
constexpr const char* ResolutionNote = "Note:- Some machine    configurations may not support this function.";

// The win-counter options.
constexpr const char* WinCounterOn = "Wincounter ON";
constexpr const char* WinCounterOnBeforeSelect = "Wincounter ON ";  // set by the activation, then replaced
constexpr const char* WinCounterOff = "Wincounter OFF";

// The reel-speed label, followed by the option's number 1..5.
constexpr const char* CurrentSpeed = "Current Speed =   ";

}  // namespace krovel::options_texts
