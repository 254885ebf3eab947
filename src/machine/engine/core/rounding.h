#pragma once
// Rounding of a fractional value to a whole number: to the nearest, halves to the even one.

#include <cmath>

namespace krovel {

// 98.5 gives 98, 97.5 gives 98, -0.5 gives 0. Independent of the floating-point rounding mode.
inline double roundHalfEven(double x) {
    const double down = std::floor(x);
    const double fraction = x - down;
    if (fraction < 0.5) return down;
    if (fraction > 0.5) return down + 1;
    return std::fmod(down, 2.0) == 0 ? down : down + 1;
}

}  // namespace krovel
