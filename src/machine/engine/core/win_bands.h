#pragma once
// Tables that divide a game's win into bands, and their lookup.

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>

namespace krovel {

constexpr std::int32_t NoUpperBound = std::numeric_limits<std::int32_t>::max();

// The band of `win`: the first band whose inclusive upper bound `upTo` reaches it.
// The last band of every table reaches NoUpperBound.
template <typename Band, std::size_t N>
constexpr const Band& bandOf(const std::array<Band, N>& bands, std::int32_t win) {
    for (const Band& band : bands)
        if (win <= band.upTo) return band;
    return bands.back();
}

// Win sound of a settled base game, and the pause factor that it sets.
// `sound` is the number of the WAVE resource played, 0 for none.
struct WinSoundTier {
    std::int32_t upTo;
    int sound;
    std::int32_t featuredelay;
};

constexpr std::array<WinSoundTier, 11> WinSoundTiers = {{
    {0, 0, 1},  // no win: no sound
    {10, 101, 1},
    {20, 102, 2},
    {50, 103, 4},
    {100, 104, 2},
    {200, 105, 3},
    {300, 106, 6},
    {450, 107, 4},
    {600, 108, 4},
    {1000, 109, 5},
    {NoUpperBound, 111, 8},
}};

constexpr const WinSoundTier& winSoundTier(std::int32_t lastwin) { return bandOf(WinSoundTiers, lastwin); }

// Pause factor after a free game, by that game's win. The pause armed is
// featuredelay x 500 ms after a win and featuredelay x 1000 ms after none.
struct FreeGamePauseBand {
    std::int32_t upTo;
    std::int32_t featuredelay;
};

constexpr std::array<FreeGamePauseBand, 11> FreeGamePauseBands = {{
    {0, 2},
    {10, 2},
    {20, 4},
    {50, 6},
    {100, 8},
    {200, 10},
    {300, 10},
    {450, 10},
    {600, 12},
    {1000, 15},
    {NoUpperBound, 20},
}};

constexpr std::int32_t freeGameFeaturedelay(std::int32_t lastwin) {
    return bandOf(FreeGamePauseBands, lastwin).featuredelay;
}

}  // namespace krovel
