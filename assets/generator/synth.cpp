/*
 * An additive synthesiser that mixes sounds into one sample buffer. A Voice lists up to six
 * partials (frequency ratio, level, decay per second) with an attack, a release and a vibrato
 * depth. Track::play renders each partial of a note as a decaying sine and adds it into the
 * buffer; chord plays several notes the same way, and the percussion methods each synthesise their
 * own waveform. Every method adds with +=, so sounds overlap freely, and finish is meant to come
 * last, because it scales the whole buffer by its loudest sample at the time of the call.
 */
#include "synth.h"

#include <algorithm>
#include <cmath>

#include "dice.h"

namespace assetgen {
namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr double TwoPi = 2 * Pi;

}  // namespace

const Voice Bell{{{{1.0, 1.0, 1.4}, {2.0, 0.5, 2.4}, {2.76, 0.35, 3.4}, {4.07, 0.22, 5.0}, {5.4, 0.12, 7.0}, {6.8, 0.06, 9.0}}},
                 6, 0.002, 0.02, 0.0};
const Voice Chime{{{{1.0, 1.0, 3.0}, {3.0, 0.28, 6.0}, {4.2, 0.14, 9.0}, {6.1, 0.05, 14.0}}}, 4, 0.002, 0.02, 0.0};
const Voice Marimba{{{{1.0, 1.0, 5.0}, {3.93, 0.28, 18.0}, {9.2, 0.06, 40.0}}}, 3, 0.003, 0.02, 0.0};
const Voice Brass{{{{1.0, 1.0, 0.3}, {2.0, 0.7, 0.4}, {3.0, 0.5, 0.5}, {4.0, 0.32, 0.6}, {5.0, 0.2, 0.7}, {6.0, 0.12, 0.8}}},
                  6, 0.035, 0.05, 0.004};
const Voice Bass{{{{1.0, 1.0, 2.2}, {2.0, 0.4, 3.5}, {3.0, 0.12, 5.0}}}, 3, 0.004, 0.03, 0.0};
const Voice Pad{{{{1.0, 0.6, 0.15}, {1.004, 0.45, 0.15}, {2.0, 0.25, 0.3}, {3.0, 0.08, 0.4}}}, 4, 0.09, 0.12, 0.0};

// MIDI note 69 is 440 Hz, and each step of 12 doubles the frequency, so note 81 gives 880 Hz.
double midiHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

void Track::play(const Voice& voice, const Note& note) {
    const int first = int(std::lround(note.start * rate_));
    // The length is cut off at the buffer's end; when the note starts past the end, count is not
    // positive and nothing is written.
    const int count = std::min(int(std::lround(note.length * rate_)), int(samples_.size()) - first);
    const double hz = midiHz(note.midi);
    // At least one frame each, so the envelope divisions below never divide by zero.
    const int attackFrames = std::max(1, int(voice.attack * rate_));
    const int releaseFrames = std::max(1, int(voice.release * rate_));
    for (int k = 0; k < voice.partialCount; ++k) {
        const Partial& part = voice.partials[k];
        // Partials at or above 45% of the rate are skipped; at a rate of 22050 that limit is
        // 9922.5 Hz.
        if (hz * part.ratio >= rate_ * 0.45) continue;  // keep clear of the Nyquist limit
        const double step = TwoPi * hz * part.ratio / rate_;
        // A per-sample factor, so the level falls by e^-decay each second; a decay of 1.4 leaves
        // about 0.25 after one second.
        const double fall = std::exp(-part.decay / rate_);
        double decay = note.level * part.level;
        // a steady tone runs on the sine recurrence; vibrato needs the phase
        const double twoCos = 2.0 * std::cos(step);
        // The seeds stand for sin(0) and sin(-step), so the recurrence wave = 2cos(step)·s1 - s2
        // first yields sin(step) and then follows the sine without calling sin.
        double s1 = 0.0, s2 = -std::sin(step), phase = 0.0;
        for (int i = 0; i < count; ++i) {
            double wave;
            if (voice.vibratoDepth > 0) {
                const double t = double(i) / rate_;
                // Vibrato starts after 0.12 s and bends the phase step by up to vibratoDepth at
                // 5.5 Hz.
                const double vibrato = t > 0.12 ? voice.vibratoDepth * std::sin(TwoPi * 5.5 * t) : 0.0;
                phase += step * (1.0 + vibrato);
                wave = std::sin(phase);
            } else {
                wave = twoCos * s1 - s2;
                s2 = s1;
                s1 = wave;
            }
            double env = decay;
            if (i < attackFrames) env *= double(i) / attackFrames;
            // Linear ramps up from silence and down to silence at the note's end; on a very short
            // note the two ramps overlap and multiply.
            if (count - i < releaseFrames) env *= double(count - i) / releaseFrames;
            // Added into the buffer, not assigned, so notes mix; nothing is clipped until finish.
            samples_[std::size_t(first + i)] += env * wave;
            decay *= fall;
        }
    }
}

void Track::chord(const Voice& voice, double start, double length, std::initializer_list<int> midis, double level) {
    // Every note of the chord shares the same start, length and level.
    for (const int m : midis) play(voice, {start, length, double(m), level});
}

void Track::kick(double start, double level) {
    const int first = int(std::lround(start * rate_));
    const int count = int(0.16 * rate_);
    double phase = 0;
    for (int i = 0; i < count && first + i < int(samples_.size()); ++i) {
        const double t = double(i) / rate_;
        // The pitch falls from 138 Hz at the start toward 48 Hz, which gives the kick its thump.
        const double hz = 48.0 + 90.0 * std::exp(-t * 30.0);
        phase += TwoPi * hz / rate_;
        // The three factors are a 2 ms rise, an exponential decay and a 20 ms fade to zero at 0.16
        // s.
        const double env = std::min(1.0, t / 0.002) * std::exp(-t * 22.0) * std::min(1.0, (0.16 - t) / 0.02);
        samples_[std::size_t(first + i)] += level * env * std::sin(phase);
    }
}

void Track::hat(double start, double level, Dice& dice) {
    const int first = int(std::lround(start * rate_));
    const int count = int(0.05 * rate_);
    double previous = 0;
    for (int i = 0; i < count && first + i < int(samples_.size()); ++i) {
        const double t = double(i) / rate_;
        // Each sample draws from the shared Dice, so every hat advances the same random stream.
        const double noise = dice.range(-1, 1);
        const double high = noise - previous;  // a first difference keeps the hiss
        previous = noise;
        // A 1 ms rise, a fast decay and a 10 ms fade before the 50 ms end.
        const double env = std::min(1.0, t / 0.001) * std::exp(-t * 90.0) * std::min(1.0, (0.05 - t) / 0.01);
        samples_[std::size_t(first + i)] += level * env * high * 0.5;
    }
}

void Track::buzz(double start, double length, double hzFrom, double hzTo, double level) {
    const int first = int(std::lround(start * rate_));
    const int count = int(std::lround(length * rate_));
    double phaseA = 0, phaseB = 0, smooth = 0;
    for (int i = 0; i < count && first + i < int(samples_.size()); ++i) {
        const double t = double(i) / rate_;
        // The pitch glides linearly from hzFrom at the start to hzTo at the end of length.
        const double hz = hzFrom + (hzTo - hzFrom) * t / length;
        phaseA += TwoPi * hz / rate_;
        phaseB += TwoPi * hz * 1.06 / rate_;
        // Two square waves, the second 6% higher and at 0.7 level, so the sum ranges from -1.7 to
        // 1.7 and beats between the two pitches.
        const double square = (std::sin(phaseA) >= 0 ? 1.0 : -1.0) + 0.7 * (std::sin(phaseB) >= 0 ? 1.0 : -1.0);
        smooth += (square - smooth) * 0.35;  // a one-pole low-pass takes the edge off
        // A 6 ms rise and a 60 ms fade at the end.
        const double env = std::min(1.0, t / 0.006) * std::min(1.0, (length - t) / 0.06);
        samples_[std::size_t(first + i)] += level * env * smooth * 0.6;
    }
}

void Track::click(double start, double level, Dice& dice, double brightness) {
    const int first = int(std::lround(start * rate_));
    const int count = int(0.12 * rate_);
    double phase1 = 0, phase2 = 0, phase3 = 0, previous = 0;
    for (int i = 0; i < count && first + i < int(samples_.size()); ++i) {
        const double t = double(i) / rate_;
        const double noise = dice.range(-1, 1);
        // Differenced noise with a 0.3 ms rise and a steep decay makes the sharp snap at the
        // start.
        const double snap = (noise - previous) * std::min(1.0, t / 0.0003) * std::exp(-t * 900.0);
        previous = noise;
        const double ring = (0.6 * std::sin(phase1) + 0.4 * std::sin(phase2)) * std::exp(-t * 160.0);
        const double thud = std::sin(phase3) * std::exp(-t * 45.0) * std::min(1.0, t / 0.0015);
        const double tail = std::min(1.0, (0.12 - t) / 0.01);
        samples_[std::size_t(first + i)] += level * tail * (0.9 * snap + 0.7 * ring + 0.8 * thud);
        // The phases move after use, so the first sample uses phase 0; brightness scales both ring
        // frequencies, so 1.2 gives 2580 and 4176 Hz.
        phase1 += TwoPi * 2150.0 * brightness / rate_;
        phase2 += TwoPi * 3480.0 * brightness / rate_;
        phase3 += TwoPi * (70.0 + 60.0 * std::exp(-t * 60.0)) / rate_;
    }
}

void Track::finish(double peak, double endSeconds, double fadeSeconds) {
    double loudest = 0;
    for (const double s : samples_) loudest = std::max(loudest, std::abs(s));
    // A silent buffer gets gain 0 and stays silent, with no division by zero.
    const double gain = loudest > 0 ? peak / loudest : 0;
    // For example, with endSeconds 1.0 and the default fade, samples from 0.97 s fall linearly to
    // zero at 1.0 s, and those after it are zero; the gain comes from the loudest sample before
    // the fade.
    const double fadeFrom = endSeconds - fadeSeconds;
    for (std::size_t i = 0; i < samples_.size(); ++i) {
        const double t = double(i) / rate_;
        double env = 1.0;
        if (t >= endSeconds)
            env = 0.0;
        else if (t > fadeFrom)
            env = (endSeconds - t) / fadeSeconds;
        samples_[i] *= gain * env;
    }
}

}  // namespace assetgen
