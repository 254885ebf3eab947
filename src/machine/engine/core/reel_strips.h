#pragma once
// The five 24-position reel strips and the extra slots of the strip pictures.

#include "symbols.h"

namespace krovel {

constexpr int ReelCount = 5;
constexpr int StripLength = 24;
constexpr int StopCount = 22;       // a reel rests on stops 1..22
constexpr int StripSlotCount = 29;  // slots 0..28 of a strip picture
constexpr int TwipsPerCell = 1500;

// A strip position: a symbol, possibly carrying the dove mark (reel 5 only).
struct StripPosition {
    Symbol symbol;
    bool dove = false;
};

namespace strip_detail {
using S = Symbol;
constexpr StripPosition J{S::Jack}, Q{S::Queen}, K{S::King}, N9{S::Nine}, WA{S::Wand}, FL{S::Flower},
    CA{S::Castle}, CR{S::Crystal}, HG{S::Hourglass}, DR{S::Dragon}, WZ{S::Wizard}, GL{S::SnowGlobe};
constexpr StripPosition dove(StripPosition p) { return {p.symbol, true}; }
}  // namespace strip_detail

// ReelStrips[reel - 1][position - 1]
constexpr std::array<std::array<StripPosition, StripLength>, ReelCount> ReelStrips = [] {
    using namespace strip_detail;
    return std::array<std::array<StripPosition, StripLength>, ReelCount>{{
        {WZ, CA, K, N9, WA, CA, CR, N9, Q, WA, N9, FL, J, K, Q, FL, CR, HG, K, WA, GL, DR, WZ, J},
        {N9, WA, K, Q, N9, J, CA, J, WZ, CR, HG, Q, J, Q, FL, CA, WA, K, Q, CA, DR, FL, N9, CR},
        {WZ, N9, Q, WA, HG, J, CR, FL, CA, HG, Q, N9, WA, J, CA, CR, DR, WA, N9, CR, J, K, HG, FL},
        {CR, HG, Q, K, N9, FL, WZ, CA, HG, Q, WA, J, N9, K, FL, N9, J, DR, WA, CA, CR, Q, WA, HG},
        {N9, dove(WA), K, Q, HG, CR, J, N9, WZ, dove(CR), J, WA, Q, dove(HG), FL, CA, CR, FL, dove(DR), CA, K, J,
         N9, WA},
    }};
}();

// Strip position p (1..24) of reel r (1..5).
constexpr StripPosition stripAt(int reel, int position) { return ReelStrips[reel - 1][position - 1]; }

// Pictures only: slot 0 shows above position 1, slots 25..28 below position 24.
constexpr std::array<StripPosition, ReelCount> StripSlot0 = [] {
    using namespace strip_detail;
    return std::array<StripPosition, ReelCount>{N9, K, WA, WZ, K};
}();

constexpr std::array<std::array<StripPosition, 4>, ReelCount> StripSlots25to28 = [] {
    using namespace strip_detail;
    return std::array<std::array<StripPosition, 4>, ReelCount>{{
        {CR, WZ, N9, Q},
        {WA, K, J, FL},
        {CR, Q, K, FL},
        {Q, K, FL, WA},
        {Q, dove(DR), K, FL},
    }};
}();

// What slot k (0..28) of reel r's strip picture shows.
constexpr StripPosition stripSlot(int reel, int slot) {
    if (slot == 0) return StripSlot0[reel - 1];
    if (slot <= StripLength) return stripAt(reel, slot);
    return StripSlots25to28[reel - 1][slot - StripLength - 1];
}

// The Top in twips of a strip picture resting on stop s.
constexpr int reelTopForStop(int stop) { return -TwipsPerCell * stop; }

}  // namespace krovel
