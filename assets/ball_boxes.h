#pragma once
// The sixteen ball boxes of the gamble panel, clockwise from 12 o'clock.
// The wheel picture lies at 0,0 of the panel; each ball picture shows the ball
// over the piece of wheel its box covers. Even positions lie mid-sector
// (2, 6, 10, 14 black; 4, 8, 12, 16 red), odd ones on the sector borders.

#include <array>

namespace krovel {

struct BallBox {
    int left, top, width, height;  // twips within the gamble panel
};

constexpr int BallPositionCount = 16;

// BallBoxes[position - 1]
constexpr std::array<BallBox, BallPositionCount> BallBoxes = {{
    {1580, 380, 375, 375}, {2020, 480, 375, 375}, {2440, 690, 375, 375}, {2670, 1100, 375, 375},
    {2800, 1530, 375, 375}, {2680, 2020, 375, 375}, {2400, 2370, 375, 375}, {2050, 2670, 375, 375},
    {1560, 2750, 375, 375}, {1150, 2640, 375, 375}, {760, 2370, 375, 375}, {460, 2020, 375, 360},
    {360, 1520, 375, 375}, {500, 1130, 375, 375}, {730, 720, 375, 375}, {1140, 490, 375, 375},
}};

}  // namespace krovel
