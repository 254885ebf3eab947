#pragma once
// Where the ball of a guess comes to rest: one draw of 1..16 from the
// gamble's random source, reseeded from the clock before the draw. A draw on
// a border between two sectors (an odd position) moves on to the next even
// position, the middle of a sector; 15 goes to 16, nothing wraps to 1.

namespace krovel {

// The sector a raw draw of 1..16 ends in: odd positions move on by one.
constexpr int sectorOfDraw(int drawn) { return drawn % 2 == 1 ? drawn + 1 : drawn; }

// Even positions 4, 8, 12, 16 lie in red sectors; 2, 6, 10, 14 in black ones.
constexpr bool isRedPosition(int position) { return position % 4 == 0; }

// The final position of the next guess: 2, 4, ..., 16.
int drawBallPosition();

// For tests: the next draw yields `drawn` (1..16) instead of a random value;
// it then moves to its sector like any draw.
void forceNextBallDraw(int drawn);

}  // namespace krovel
