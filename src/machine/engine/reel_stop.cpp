// The settlement of a base game, second stage: the reels spin and stop on the
// drawn stops, the feature fanfare, the win sound, and the hand-over either to
// the win presentation, the count-up and the gamble (the win goes to the
// credit) or to the free games (the win starts the feature total).

#include <QRegion>
#include <utility>

#include "machine/credit.h"
#include "machine/engine/core/reel_outcome.h"
#include "machine/engine/core/win_bands.h"
#include "machine/engine/paying_rules.h"
#include "machine/engine/reel_stop_animation.h"
#include "machine/main_window.h"
#include "platform/clock.h"
#include "platform/sound.h"

namespace krovel {

namespace {

constexpr int FanfareRepeats = 2;
constexpr int FanfarePauseMs = 500;
constexpr int FeatureMusicDelayMs = 3000;
constexpr int CountUpIntervalMs = 1;

// The animation on the main window's reel pictures. No events run while the
// reels move, so each tick paints the reel windows that changed at once, all
// in one pass: their strips cover them, so nothing beneath is painted. The
// ticks are paced from the start of the animation, so the time a tick spends
// painting comes out of its pause.
class WindowReels final : public ReelStopAnimation::Reels {
public:
    explicit WindowReels(krovel& w) : m_w(w) {}

    void move(int reel, std::int32_t top) override {
        m_w.moveReel(reel, top);
        m_moved[reel] = true;
    }
    void tick(int pauseMs) override {
        QRegion moved;
        for (int reel = 1; reel <= ReelCount; ++reel)
            if (std::exchange(m_moved[reel], false)) moved += m_w.Picture[reel]->geometry();
        m_w.centralWidget()->repaint(moved);
        m_pacer.pause(pauseMs);
    }
    void stopped(int) override { platform::PlayWave(m_w.wav114); }

private:
    krovel& m_w;
    std::array<bool, ReelCount + 1> m_moved{};
    platform::Pacer m_pacer;
};

}  // namespace

void krovel::reelStopStage() {
    platform::doEvents();

    WindowReels reels(*this);
    ReelStopAnimation(reelSpeedRow(s.reelSpeed), s.reeltop).run(reels);

    const bool featureStarts = s.featuretrigger == FeatureTriggered;
    if (featureStarts) {
        for (int i = 0; i < FanfareRepeats; ++i) {
            platform::PlayWave(wav112);
            KeyPreview = false;
            platform::doEvents();
            platform::pause(FanfarePauseMs);
        }
    }

    if (s.lastwin > 1) {  // the winning lines and scatters are presented
        Timer1->setEnabled(true);
        if (s.scatters > 1) Timer2->setEnabled(true);
        for (int i = 1; i <= 6; ++i) play[i]->setEnabled(false);
        for (int i = 1; i <= 5; ++i) ways[i]->setEnabled(false);
    }

    const WinSoundTier& tier = winSoundTier(s.lastwin);
    s.featuredelay = tier.featuredelay;
    if (s.lastwin <= 0)
        s.countstep = 0;
    else
        platform::PlayWave(wave(tier.sound));

    Timerwincounter->setInterval(CountUpIntervalMs);

    if (featureStarts) {
        // The win is the first part of the feature total, paid when the feature ends.
        Timer1->setEnabled(true);
        Timerwincounter->setEnabled(true);
        handWinToFeature(s);
        s.countstep = 1;
        s.scatters = 0;
        platform::pause(FeatureMusicDelayMs);
        platform::PlayWave(wav116, true);
        return;
    }

    // The play click made sure the win fits the credit meter; a win the meter
    // could not take is never offered to the gamble.
    const std::optional<Meter> full = payBaseWin(s);
    if (full) tellMeterFull(this, *full);
    LABWIN->setText(creditDigits(s.lastwin));
    ShowCredit();
    if (s.lastwin < 1) LABWIN->setText(QStringLiteral("No Win"));
    lblwin->setText(QStringLiteral(" "));
    if (s.lastwin > 0) {
        doublebutton->setEnabled(!full);
        Timerwincounter->setEnabled(true);
        s.countstep = 1;
    }
}

}  // namespace krovel
