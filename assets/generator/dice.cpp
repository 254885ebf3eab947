/*
 * Steps a xorshift32 state; unit divides the top 24 bits by 2^24, so it stays below 1.
 */
#include "dice.h"

namespace assetgen {

std::uint32_t Dice::next() {
    // xorshift32
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
}

double Dice::unit() { return (next() >> 8) / double(1u << 24); }

double Dice::range(double lo, double hi) { return lo + (hi - lo) * unit(); }

}  // namespace assetgen
