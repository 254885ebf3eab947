#pragma once
// The pay table: credits per credit bet per line, and the scatter multipliers.

#include "symbols.h"

namespace krovel {

// Columns of the pay table: three, four and five of a kind.
enum class PayColumn : std::uint8_t { Three, Four, Five };

// PayTable[symbol][column], indexed by the paying Symbol.
constexpr std::array<std::array<int, 3>, PayingSymbolCount> PayTable = {{
    {5, 10, 50},     // J
    {5, 15, 100},    // Q
    {5, 20, 100},    // K
    {2, 5, 30},      // 9
    {5, 30, 100},    // wand
    {5, 30, 100},    // flower
    {10, 50, 100},   // castle
    {10, 35, 150},   // crystal ball
    {10, 50, 200},   // hourglass
    {30, 150, 1000}, // dragon
}};

constexpr int pays(Symbol s, PayColumn c) { return PayTable[index(s)][static_cast<int>(c)]; }

// Scatter pay by number of wizards (0..5), times the total bet.
constexpr std::array<int, 6> ScatterMultiplier = {0, 0, 1, 3, 5, 10};

}  // namespace krovel
