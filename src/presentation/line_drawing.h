#pragma once
// How each pay line is drawn: its colour and its six segments. The gap
// segments lie between the reel windows; the stubs stand beside reel 1 and
// reel 5 at the height of the row the line crosses there. Coordinates are
// twips in the main window.

#include <array>
#include <cstdint>

#include "machine/engine/core/pay_lines.h"

namespace krovel {

struct Segment {
    int x1, y1, x2, y2;
};

struct LineDrawing {
    std::uint32_t colour;         // 0xRRGGBB
    std::array<Segment, 4> gaps;  // between reel windows 1-2, 2-3, 3-4, 4-5
};

constexpr int LeftStubX1 = 570, LeftStubX2 = 720;     // beside reel 1
constexpr int RightStubX1 = 8820, RightStubX2 = 9030;  // beside reel 5
constexpr std::array<int, RowCount> StubHeights = {1710, 3090, 4440};  // by row: top, middle, bottom

// LineDrawings[line - 1]
constexpr std::array<LineDrawing, LineCount> LineDrawings = {{
    {0x00FFFF, {{{2190, 3090, 2400, 3090}, {3870, 3090, 4080, 3090}, {5550, 3090, 5700, 3090}, {7170, 3090, 7350, 3090}}}},
    {0x00FF00, {{{2190, 1710, 2400, 1710}, {3870, 1710, 4080, 1710}, {5550, 1710, 5700, 1710}, {7170, 1710, 7350, 1710}}}},
    {0xFFC0C0, {{{2190, 4440, 2400, 4440}, {3870, 4440, 4080, 4440}, {5550, 4440, 5700, 4440}, {7170, 4440, 7350, 4440}}}},
    {0xC000C0, {{{2190, 2340, 2400, 2550}, {3870, 3660, 4080, 3870}, {5700, 3660, 5500, 3870}, {7350, 2310, 7140, 2550}}}},
    {0x0000FF, {{{2190, 3870, 2400, 3660}, {3870, 2500, 4080, 2310}, {5700, 2550, 5500, 2310}, {7140, 3660, 7350, 3870}}}},
    {0xC04000, {{{2190, 1710, 2400, 1710}, {3870, 2310, 4080, 2550}, {5700, 2310, 5500, 2550}, {7170, 1710, 7350, 1710}}}},
    {0xFF0000, {{{2190, 4440, 2400, 4440}, {4080, 3660, 3870, 3870}, {5500, 3660, 5700, 3870}, {7170, 4440, 7350, 4440}}}},
    {0xC0C0FF, {{{2400, 2340, 2190, 2550}, {3870, 1710, 4080, 1710}, {5550, 1710, 5700, 1710}, {7140, 2310, 7350, 2550}}}},
    {0x0000C0, {{{2400, 3870, 2190, 3660}, {3870, 4440, 4080, 4440}, {5550, 4440, 5700, 4440}, {7140, 3870, 7350, 3660}}}},
    {0xFFE0C0, {{{2190, 3090, 2400, 3090}, {3870, 2550, 4080, 2310}, {5700, 2550, 5500, 2310}, {7140, 3090, 7350, 3090}}}},
    {0xFF00FF, {{{2190, 3090, 2400, 3090}, {3870, 3660, 4080, 3870}, {5700, 3660, 5500, 3870}, {7140, 3090, 7350, 3090}}}},
    {0x008080, {{{2190, 2310, 2400, 2550}, {3870, 3090, 4080, 3090}, {5550, 3090, 5700, 3090}, {7350, 2310, 7140, 2550}}}},
    {0xC0C000, {{{2190, 3870, 2400, 3660}, {3870, 3090, 4080, 3090}, {5550, 3090, 5700, 3090}, {7170, 3660, 7350, 3870}}}},
    {0xFFC0FF, {{{2190, 2310, 2400, 2550}, {3870, 2550, 4080, 2310}, {5700, 2550, 5500, 2310}, {7350, 2310, 7140, 2550}}}},
    {0x804040, {{{2400, 2340, 2190, 2550}, {3870, 2310, 4080, 2550}, {5700, 2310, 5500, 2550}, {7140, 2310, 7350, 2550}}}},
    {0x800000, {{{2190, 3870, 2400, 3660}, {3870, 3660, 4080, 3870}, {5700, 3660, 5550, 3870}, {7140, 3660, 7350, 3870}}}},
    {0x00C0C0, {{{2400, 3870, 2190, 3660}, {4080, 3660, 3870, 3870}, {5500, 3660, 5700, 3870}, {7170, 3870, 7350, 3660}}}},
    {0xFF8000, {{{2190, 1800, 2400, 4400}, {4080, 1800, 3870, 4400}, {5550, 1800, 5700, 4400}, {7170, 4400, 7350, 1800}}}},
    {0xFFFF00, {{{2400, 1800, 2190, 4400}, {3870, 1800, 4080, 4400}, {5700, 1800, 5550, 4400}, {7170, 1800, 7350, 4400}}}},
    {0xC000C0, {{{2400, 2190, 2190, 2550}, {3870, 2190, 4080, 4040}, {5550, 4040, 5700, 2190}, {7170, 2190, 7350, 2550}}}},
}};

// The six segments Lineflash(1..6) of a line, 1..4 the gaps, 5 the left stub,
// 6 the right stub: segments(line)[i - 1] is Lineflash(i).
constexpr std::array<Segment, 6> lineSegments(int line) {
    const LineDrawing& d = LineDrawings[line - 1];
    const int leftY = StubHeights[lineRow(line, 1)];
    const int rightY = StubHeights[lineRow(line, ReelCount)];
    return {d.gaps[0], d.gaps[1], d.gaps[2], d.gaps[3], Segment{LeftStubX1, leftY, LeftStubX2, leftY},
            Segment{RightStubX1, rightY, RightStubX2, rightY}};
}

}  // namespace krovel
