#pragma once
// The random source of the reel stops and the gamble: xoshiro256** whose running
// state takes in a clock reading before every draw.

#include <array>
#include <cstdint>

namespace krovel {

class ReelRandom {
public:
    explicit ReelRandom(std::uint64_t seed = 0);

    // Mixes `clockReading` into the running state, then draws r uniform in [0, 1)
    // from 53 random bits and returns floor(r x n) + 1, a value 1..n. Because the
    // reading is mixed in rather than set as the state, equal readings (draws within
    // one clock tick) never repeat earlier draws.
    int drawOneTo(int n, std::uint64_t clockReading);

private:
    void reseed(std::uint64_t clockReading);
    std::uint64_t next();

    std::array<std::uint64_t, 4> state_{};
    std::uint64_t reseeds_ = 0;
};

}  // namespace krovel
