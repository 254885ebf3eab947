#pragma once
// The reel-stop animation: the five strip pictures spin and stop one after
// another, left to right, each running past its stop and easing back onto it.
// Plain C++: what it drives (moving the pictures, showing them, pausing, the
// stop click) comes through ReelStopAnimation::Reels, so the whole run can be
// followed without a window or a clock.

#include <array>
#include <cstdint>

#include "machine/engine/core/reel_strips.h"

namespace krovel {

constexpr int ReelStopPhaseCount = 6;

// How fast the reels run at one reel speed: the distance a running reel moves
// per tick (twips) and the pause after each tick of phases 1 to 6 (ms).
struct ReelSpeedRow {
    std::int16_t reelSpeed;
    int step;
    std::array<int, ReelStopPhaseCount> pause;
};

constexpr std::array<ReelSpeedRow, 5> ReelSpeedTable = {{
    {1, 800, {6, 7, 8, 9, 11, 13}},
    {2, 650, {7, 8, 9, 10, 12, 14}},
    {4, 500, {9, 10, 11, 12, 14, 16}},
    {8, 350, {13, 14, 15, 16, 18, 20}},
    {10, 200, {15, 16, 17, 18, 20, 22}},
}};

// The row of `reelSpeed`; a speed the table lacks (only a damaged player
// record holds one) runs as speed 1.
constexpr const ReelSpeedRow& reelSpeedRow(std::int16_t reelSpeed) {
    for (const ReelSpeedRow& row : ReelSpeedTable)
        if (row.reelSpeed == reelSpeed) return row;
    return ReelSpeedTable.front();
}

// Target Top of each reel's picture in twips, indexed by reel 1..5.
using ReelTargets = std::array<std::int32_t, ReelCount + 1>;

class ReelStopAnimation {
public:
    // What the animation drives.
    class Reels {
    public:
        virtual ~Reels() = default;
        // Puts reel `reel`'s strip picture at Top `top` (twips).
        virtual void move(int reel, std::int32_t top) = 0;
        // Ends a tick: shows this tick's moves, then pauses `pauseMs`.
        virtual void tick(int pauseMs) = 0;
        // Reel `reel` has come to its stop (the stop click).
        virtual void stopped(int reel) = 0;
    };

    ReelStopAnimation(const ReelSpeedRow& speed, const ReelTargets& targets) : m_speed(speed), m_targets(targets) {}

    // Runs the six phases to the end: every reel rests on its target.
    void run(Reels& reels);

    // Where phase 1 starts: all reels run from here up to reel 1's target.
    static constexpr std::int32_t SpinStart = -32400;
    // How far a stopping reel runs past its target before it eases back.
    static constexpr std::int32_t Overshoot = 600;
    // Reel N runs in from this far above its target, twice.
    static constexpr std::int32_t RunIn = 4050;
    static constexpr int RunInPasses = 2;
    // The ease back per tick: reels 1 to 4 while the next reel runs in, reel 5 alone.
    static constexpr std::int32_t EaseStep = 60;
    static constexpr std::int32_t LastEaseStep = 50;

private:
    void spinAll(Reels& reels);
    void runIn(Reels& reels, int reel);
    void settleLast(Reels& reels);
    void stop(Reels& reels, int reel);

    ReelSpeedRow m_speed;
    ReelTargets m_targets;
    std::int32_t m_ease = 0;        // how far the reel that stopped last has moved back
    std::int32_t m_settleBase = 0;  // that reel's target plus the overshoot
};

}  // namespace krovel
