#include "machine/engine/reel_stop_animation.h"

namespace krovel {

void ReelStopAnimation::run(Reels& reels) {
    m_ease = 0;
    spinAll(reels);
    stop(reels, 1);
    for (int reel = 2; reel <= ReelCount; ++reel) {
        runIn(reels, reel);
        stop(reels, reel);
    }
    settleLast(reels);
}

// Phase 1: all five reels run until the position reaches reel 1's target;
// reel 1 runs one overshoot below the others. Reel 1 on its last stop lies
// above the start, and the phase then makes no tick.
void ReelStopAnimation::spinAll(Reels& reels) {
    for (std::int32_t position = SpinStart; position <= m_targets[1]; position += m_speed.step) {
        reels.move(1, position + Overshoot);
        for (int reel = 2; reel <= ReelCount; ++reel) reels.move(reel, position);
        reels.tick(m_speed.pause[0]);
    }
}

// Phases 2 to 5: reel `reel` runs in to its target while the reel before it
// eases back onto its own; the reels after it keep running.
void ReelStopAnimation::runIn(Reels& reels, int reel) {
    const std::int32_t target = m_targets[reel];
    for (int pass = 0; pass < RunInPasses; ++pass) {
        for (std::int32_t position = target - RunIn; position <= target; position += m_speed.step) {
            if (m_ease < Overshoot) {
                m_ease += EaseStep;
                reels.move(reel - 1, m_settleBase - m_ease);
            }
            reels.move(reel, position + Overshoot);
            for (int after = reel + 1; after <= ReelCount; ++after) reels.move(after, position);
            reels.tick(m_speed.pause[reel - 1]);
        }
    }
}

// Phase 6: reel 5 eases back onto its target.
void ReelStopAnimation::settleLast(Reels& reels) {
    for (m_ease = 0; m_ease <= Overshoot; m_ease += LastEaseStep) {
        reels.move(ReelCount, m_settleBase - m_ease);
        reels.tick(m_speed.pause[ReelStopPhaseCount - 1]);
    }
}

void ReelStopAnimation::stop(Reels& reels, int reel) {
    reels.stopped(reel);
    m_settleBase = m_targets[reel] + Overshoot;
    m_ease = 0;
}

}  // namespace krovel
