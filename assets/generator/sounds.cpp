#include "sounds.h"

#include <algorithm>
#include <array>

#include "asset_writer.h"
#include "dice.h"
#include "synth.h"
#include "wave_file.h"

namespace assetgen {
namespace {

// ---- The win chimes: one chime, growing with the tier ----

// A run climbs a major arpeggio from its key note.
constexpr std::array<int, 10> Arpeggio = {0, 4, 7, 12, 16, 19, 24, 28, 31, 36};

struct ChimeTier {
    double gap;        // seconds between the notes of a run
    int notesPerRun;
    int runs;
    int keyStep;       // semitones each run climbs above the last
    int keyMidi;       // first note of the first run
    bool octaves;      // double every note an octave below
    bool fanfare;      // a horn call before the runs
    bool finalChord;   // a ringing bell chord after the runs
};

void composeChime(Track& track, const ChimeTier& tier) {
    const double end = track.seconds();
    auto ring = [end](double start) { return std::min(1.4, end - start); };
    double t = 0;
    if (tier.fanfare) {
        const int root = tier.keyMidi - 24;
        for (int i = 0; i < 3; ++i) track.play(Brass, {0.12 * i, 0.11, double(root + Arpeggio[i]), 0.35});
        track.chord(Brass, 0.36, 0.45, {root, root + 4, root + 7, root + 12}, 0.22);
        t = 0.85;
    }
    int key = tier.keyMidi;
    for (int run = 0; run < tier.runs; ++run) {
        key = tier.keyMidi + run * tier.keyStep;
        for (int n = 0; n < tier.notesPerRun; ++n) {
            const double midi = key + Arpeggio[std::size_t(n)];
            track.play(Chime, {t, ring(t), midi, 0.5});
            if (tier.octaves) track.play(Chime, {t, ring(t), midi - 12, 0.3});
            t += tier.gap;
        }
        t += tier.gap * 2;
    }
    if (tier.finalChord) track.chord(Bell, t, end - t, {key, key + 4, key + 7, key + 12}, 0.35);
}

// ---- The sounds with a character of their own ----

void composeStartUp(Track& track) {
    // a bright "ta-da": three marimba notes up to a ringing C major chord
    const std::array<int, 3> lead = {72, 76, 79};
    for (std::size_t i = 0; i < lead.size(); ++i) track.play(Marimba, {0.11 * i, 0.4, double(lead[i]), 0.7});
    track.chord(Bell, 0.33, track.seconds() - 0.33, {72, 76, 79, 84}, 0.35);
    track.chord(Brass, 0.33, 0.9, {60, 64, 67}, 0.18);
}

void composeFeatureEnd(Track& track) {
    // a horn cadence G to C with a sparkle of bells on top
    track.chord(Brass, 0.0, 0.32, {55, 59, 62, 67}, 0.25);
    track.chord(Brass, 0.4, 1.3, {48, 52, 55, 60, 64}, 0.22);
    const std::array<int, 4> sparkle = {88, 91, 96, 100};
    for (std::size_t i = 0; i < sparkle.size(); ++i) track.play(Bell, {0.4 + 0.07 * i, 1.2, double(sparkle[i]), 0.3});
}

void composeFeatureTrigger(Track& track) {
    // a horn fanfare over an alarm of bells
    const std::array<int, 3> call = {67, 72, 76};
    for (std::size_t i = 0; i < call.size(); ++i) track.play(Brass, {0.12 * i, 0.11, double(call[i]), 0.45});
    track.play(Brass, {0.36, 0.85, 79, 0.45});
    track.chord(Brass, 0.36, 0.85, {60, 64, 67}, 0.25);
    for (int i = 0; 0.36 + 0.06 * i < 1.1; ++i) track.play(Bell, {0.36 + 0.06 * i, 0.2, i % 2 ? 91.0 : 88.0, 0.22});
}

void composeLoss(Track& track) {
    // a low, sour buzz that sags
    track.buzz(0.0, track.seconds() - 0.005, 110, 82, 1.0);
}

void composeReelStop(Track& track, int channel) {
    // the reel's latch snaps home, then the strip settles with a small tick;
    // the right channel hears it a fraction later and a shade brighter
    Dice dice(114 + std::uint32_t(channel));
    const double delay = 0.0004 * channel;
    track.click(delay, 1.0, dice, 1.0 + 0.05 * channel);
    track.click(0.038 + delay, 0.3, dice, 1.3);
}

// ---- The free-game music: eight bars that loop ----

constexpr int BeatsPerBar = 4, Bars = 8;
// Bar chords (A minor, F, C, G, A minor, F, D minor, E): root and the third and fifth above it.
struct BarChord {
    int root;
    bool minor;
};
constexpr std::array<BarChord, Bars> Progression = {{
    {45, true}, {41, false}, {48, false}, {43, false}, {45, true}, {41, false}, {50, true}, {40, false},
}};
// The tune in eighth notes; 0 holds the note before.
constexpr std::array<std::array<int, 8>, Bars> Tune = {{
    {69, 0, 72, 76, 81, 0, 79, 76},
    {77, 0, 81, 84, 81, 0, 77, 72},
    {76, 0, 79, 84, 79, 0, 76, 72},
    {74, 0, 79, 83, 86, 0, 83, 79},
    {81, 0, 76, 81, 84, 0, 83, 81},
    {81, 0, 77, 81, 84, 0, 81, 77},
    {74, 77, 81, 86, 89, 0, 86, 81},
    {80, 0, 83, 88, 86, 0, 83, 80},
}};

void composeFeatureMusic(Track& track) {
    // the loop holds exactly 32 beats: every bar is whole and the last note ends with the file
    const double beat = track.seconds() / (Bars * BeatsPerBar);
    const double eighth = beat / 2;
    Dice dice(116);
    for (int bar = 0; bar < Bars; ++bar) {
        const double barStart = bar * BeatsPerBar * beat;
        const BarChord& chord = Progression[std::size_t(bar)];
        const int third = chord.minor ? 3 : 4;
        track.chord(Pad, barStart, BeatsPerBar * beat, {chord.root + 12, chord.root + 12 + third, chord.root + 19}, 0.12);
        for (int e = 0; e < 8; ++e) {
            const double at = barStart + e * eighth;
            track.play(Bass, {at, eighth * 0.9, double(chord.root - 12 + (e % 2 ? 12 : 0)), 0.45});
            track.hat(at, e % 2 ? 0.28 : 0.14, dice);
            const int midi = Tune[std::size_t(bar)][std::size_t(e)];
            if (midi == 0) continue;
            int held = 1;
            while (e + held < 8 && Tune[std::size_t(bar)][std::size_t(e + held)] == 0) ++held;
            track.play(Marimba, {at, eighth * held * 0.95, double(midi), 0.42});
        }
        for (int b = 0; b < BeatsPerBar; b += 2) track.kick(barStart + b * beat, 0.6);
    }
}

// ---- The table of sounds ----

enum class Kind { Chime, StartUp, FeatureEnd, FeatureTrigger, Loss, ReelStop, FeatureMusic };

struct SoundSpec {
    int id;
    int fileBytes;
    WaveFormat format;
    double listedSeconds;  // the sound is silent after this
    double peak;
    Kind kind;
    ChimeTier tier;  // for Kind::Chime
};

constexpr WaveFormat Mono8k11{11025, 1, 8}, Mono8k22{22050, 1, 8}, Mono8k44{44100, 1, 8}, Stereo16k44{44100, 2, 16};
constexpr ChimeTier NoTier{};

const std::array<SoundSpec, 14> Sounds = {{
    {101, 6384, Mono8k11, 0.57, 0.85, Kind::Chime, {0.09, 2, 1, 0, 84, false, false, false}},
    {102, 15416, Mono8k11, 1.39, 0.85, Kind::StartUp, NoTier},
    {103, 76792, Mono8k22, 3.48, 0.85, Kind::Chime, {0.10, 8, 2, 0, 72, false, false, true}},
    {104, 78500, Mono8k44, 1.78, 0.85, Kind::FeatureEnd, NoTier},
    {105, 107956, Mono8k44, 2.45, 0.85, Kind::Chime, {0.07, 10, 1, 0, 72, true, false, true}},
    {106, 118320, Mono8k22, 5.28, 0.85, Kind::Chime, {0.09, 8, 4, 0, 72, true, false, true}},
    {107, 146316, Mono8k44, 3.32, 0.85, Kind::Chime, {0.06, 8, 3, 2, 72, true, false, true}},
    {108, 172200, Mono8k44, 3.90, 0.85, Kind::Chime, {0.055, 8, 4, 2, 72, true, false, true}},
    {109, 185816, Mono8k44, 4.21, 0.85, Kind::Chime, {0.05, 10, 4, 3, 72, true, true, true}},
    {111, 351444, Mono8k44, 7.97, 0.85, Kind::Chime, {0.05, 10, 8, 2, 70, true, true, true}},
    {112, 14192, Mono8k11, 1.28, 0.85, Kind::FeatureTrigger, NoTier},
    {113, 5668, Mono8k11, 0.51, 0.6, Kind::Loss, NoTier},
    {114, 49540, Stereo16k44, 0.28, 0.9, Kind::ReelStop, NoTier},
    {116, 749900, Mono8k44, 17.00, 0.7, Kind::FeatureMusic, NoTier},
}};

void compose(Track& track, const SoundSpec& sound, int channel) {
    switch (sound.kind) {
        case Kind::Chime: composeChime(track, sound.tier); break;
        case Kind::StartUp: composeStartUp(track); break;
        case Kind::FeatureEnd: composeFeatureEnd(track); break;
        case Kind::FeatureTrigger: composeFeatureTrigger(track); break;
        case Kind::Loss: composeLoss(track); break;
        case Kind::ReelStop: composeReelStop(track, channel); break;
        case Kind::FeatureMusic: composeFeatureMusic(track); break;
    }
}

}  // namespace

void writeSounds(const AssetWriter& out) {
    for (const SoundSpec& sound : Sounds) {
        const int frames = waveFrames(sound.format, sound.fileBytes);
        std::vector<Samples> channels;
        for (int channel = 0; channel < sound.format.channels; ++channel) {
            Track track(sound.format.rate, frames);
            compose(track, sound, channel);
            // The music loops: it must end on silence without a fade of its own.
            const bool loops = sound.kind == Kind::FeatureMusic;
            track.finish(sound.peak, std::min(track.seconds(), sound.listedSeconds + 0.01), loops ? 0.001 : 0.03);
            channels.push_back(track.samples());
        }
        out.bytes(waveFile(sound.format, channels), QStringLiteral("sounds/wav%1.wav").arg(sound.id));
    }
}

}  // namespace assetgen
