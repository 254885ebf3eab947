#pragma once
// The ten line tallies: for each paying symbol, per pay line, the sum of the
// weights of the reels that show that symbol (or the wild) on the line.

#include <array>

#include "pay_lines.h"
#include "symbols.h"

namespace krovel {

struct LineTallies {
    // Indexed by pay line 1..20; element 0 is never used.
    using Tally = std::array<double, LineCount + 1>;

    Tally tallyjack{};
    Tally tallyqueen{};
    Tally tallyking{};
    Tally tallynine{};
    Tally tallywand{};
    Tally tallyflower{};
    Tally tallycastle{};
    Tally tallycrystal{};
    Tally tallyhourglass{};
    Tally tallydragon{};

    // The tally of a paying symbol.
    Tally& of(Symbol s);
    const Tally& of(Symbol s) const;

    void clear() { *this = LineTallies{}; }
};

// The member that holds each paying symbol's tally, in Symbol order.
inline constexpr std::array<LineTallies::Tally LineTallies::*, PayingSymbolCount> TallyMembers = {
    &LineTallies::tallyjack,   &LineTallies::tallyqueen,     &LineTallies::tallyking,   &LineTallies::tallynine,
    &LineTallies::tallywand,   &LineTallies::tallyflower,    &LineTallies::tallycastle, &LineTallies::tallycrystal,
    &LineTallies::tallyhourglass, &LineTallies::tallydragon,
};

inline LineTallies::Tally& LineTallies::of(Symbol s) { return this->*TallyMembers[index(s)]; }
inline const LineTallies::Tally& LineTallies::of(Symbol s) const { return this->*TallyMembers[index(s)]; }

}  // namespace krovel
