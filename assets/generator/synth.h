#pragma once
// A small additive synthesiser: the voices the machine's sounds are made of.

#include <array>
#include <vector>

namespace assetgen {

class Dice;

using Samples = std::vector<double>;

// One partial of a voice: frequency ratio to the note, level, decay per second.
struct Partial {
    double ratio, level, decay;
};

// A voice: up to six partials, an attack and release in seconds, and vibrato.
struct Voice {
    std::array<Partial, 6> partials;
    int partialCount;
    double attack, release;
    double vibratoDepth;  // fraction of the frequency, at 5.5 Hz
};

extern const Voice Bell;     // struck bell: inharmonic, long ring
extern const Voice Chime;    // light chime for fast runs
extern const Voice Marimba;  // wooden bar, short
extern const Voice Brass;    // horn section, swelling, with vibrato
extern const Voice Bass;     // plucked bass
extern const Voice Pad;      // soft sustained chord

// A note: start and length in seconds, MIDI note number, level.
struct Note {
    double start, length, midi, level;
};

double midiHz(double midi);

class Track {
public:
    Track(int rate, int frames) : rate_(rate), samples_(std::size_t(frames), 0.0) {}

    void play(const Voice& voice, const Note& note);
    void chord(const Voice& voice, double start, double length, std::initializer_list<int> midis, double level);
    // percussion
    void kick(double start, double level);
    void hat(double start, double level, Dice& dice);
    void buzz(double start, double length, double hzFrom, double hzTo, double level);
    void click(double start, double level, Dice& dice, double brightness);

    // Scales the loudest sample to peak, then fades out over the last
    // fadeSeconds before endSeconds and silences everything after it.
    void finish(double peak, double endSeconds, double fadeSeconds = 0.03);

    int rate() const { return rate_; }
    double seconds() const { return double(samples_.size()) / rate_; }
    const Samples& samples() const { return samples_; }

private:
    int rate_;
    Samples samples_;
};

}  // namespace assetgen
