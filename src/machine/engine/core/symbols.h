#pragma once
// The twelve symbols of the reel strips.

#include <array>
#include <cstdint>

namespace krovel {

// The ten paying symbols come first so that a Symbol indexes the line tallies
// and the pay table directly.
enum class Symbol : std::uint8_t {
    Jack,
    Queen,
    King,
    Nine,
    Wand,
    Flower,
    Castle,
    Crystal,
    Hourglass,
    Dragon,
    Wizard,     // scatter: never in a line tally
    SnowGlobe,  // wild: stands on reel 1 only, counts as every paying symbol
};

constexpr int PayingSymbolCount = 10;
constexpr int SymbolCount = 12;

constexpr bool isPaying(Symbol s) { return static_cast<int>(s) < PayingSymbolCount; }
constexpr int index(Symbol s) { return static_cast<int>(s); }

constexpr std::array<Symbol, PayingSymbolCount> PayingSymbols = {
    Symbol::Jack,   Symbol::Queen,  Symbol::King,    Symbol::Nine,      Symbol::Wand,
    Symbol::Flower, Symbol::Castle, Symbol::Crystal, Symbol::Hourglass, Symbol::Dragon,
};

constexpr std::array<const char*, SymbolCount> SymbolNames = {
    "J", "Q", "K", "9", "wand", "flower", "castle", "crystal ball", "hourglass", "dragon", "wizard", "snow globe",
};

}  // namespace krovel
