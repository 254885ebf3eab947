#pragma once
// A fixed-seed pseudo-random source: the same pictures and sounds on every run.

#include <cstdint>

namespace assetgen {

class Dice {
public:
    explicit Dice(std::uint32_t seed) : state_(seed ? seed : 1u) {}
    std::uint32_t next();
    double unit();                       // [0, 1)
    double range(double lo, double hi);  // [lo, hi)

private:
    std::uint32_t state_;
};

}  // namespace assetgen
