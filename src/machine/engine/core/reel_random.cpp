#include "reel_random.h"

#include <cassert>

namespace krovel {

namespace {

constexpr std::uint64_t GoldenGamma = 0x9E3779B97F4A7C15ULL;

// One step of splitmix64: advances `z` and returns a well-mixed word of it.
std::uint64_t splitmix64(std::uint64_t& z) {
    std::uint64_t x = (z += GoldenGamma);
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
    return x ^ (x >> 31);
}

constexpr std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

}  // namespace

ReelRandom::ReelRandom(std::uint64_t seed) {
    for (auto& word : state_) word = splitmix64(seed);
}

void ReelRandom::reseed(std::uint64_t clockReading) {
    // The reseed count enters too, so that the same reading never feeds the same words twice.
    std::uint64_t z = clockReading ^ rotl(++reseeds_ * GoldenGamma, 17);
    for (auto& word : state_) word ^= splitmix64(z);
    if ((state_[0] | state_[1] | state_[2] | state_[3]) == 0) state_[0] = GoldenGamma;  // xoshiro's one dead state
}

std::uint64_t ReelRandom::next() {
    const std::uint64_t result = rotl(state_[1] * 5, 7) * 9;
    const std::uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = rotl(state_[3], 45);
    return result;
}

int ReelRandom::drawOneTo(int n, std::uint64_t clockReading) {
    assert(n >= 1);
    reseed(clockReading);
    const double r = static_cast<double>(next() >> 11) * 0x1.0p-53;  // 53 bits: [0, 1)
    return static_cast<int>(r * n) + 1;
}

}  // namespace krovel
