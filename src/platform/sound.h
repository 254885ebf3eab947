#pragma once
// Sounds played from WAVE images held in memory.
//
// PlayWave starts a sound and returns at once; a new sound replaces the one
// that is playing. Only one sound plays at a time. Where no audio device
// opens, SDL's silent "dummy" driver takes its place (one warning says so):
// playing never blocks and never fails.
//
// Tests see what was asked for by installing a SoundRequestHook, which
// PlayWave and StopSound hand each request; the tests' support code has a
// recorder that installs one and keeps the requests. The program installs
// none and keeps no record of its sounds. What the mixer plays, tests read
// through playingWave() and the calls beside it.
//
// A sound thread of its own owns the mixer and the audio device; the calls
// below hand it their requests in order, through one queue, and never touch
// the device themselves. The first sound opens the device, and it closes once
// the machine has been silent for SilenceBeforeCloseMs, so that no audio
// thread runs while nothing sounds; the next sound opens it again. A sound
// asked for while the device opens starts as soon as it is open. The silence
// is timed on the platform clock (a GameTimer), so tests can let it pass in
// virtual time.

#include <QByteArray>
#include <functional>
#include <vector>

class QWidget;

namespace platform {

void PlayWave(const QByteArray& wave, bool loop = false);
void StopSound();

// The images that will be played: the device starts opening, and each image
// is converted to the device's format in the background so that it is ready
// when first played. The images must live as long as the program.
void PrepareSounds(const std::vector<QByteArray>& waves);

// Holds the sound thread back until `window` has first been painted, or
// HoldForPaintMs have passed on the platform clock: loading the sound
// libraries and opening the device would otherwise share the machine with
// the first paint. A request that needs the device waits until the hold
// ends, and the requests after it with it.
void holdSoundUntilPainted(QWidget& window);
constexpr int HoldForPaintMs = 1000;

// The machine has been silent this long (a sound stopped or ended, nothing
// asked for since) when the device closes; checked every SilenceCheckMs.
constexpr int SilenceBeforeCloseMs = 3000;
constexpr int SilenceCheckMs = 1000;

struct SoundRequest {
    const char* wave;  // data of the byte array asked for; nullptr for a stop
    bool loop;
};

// Called with each request, in order, on the user-interface thread as
// PlayWave or StopSound takes it, while one is installed; an empty hook
// removes it.
using SoundRequestHook = std::function<void(const SoundRequest&)>;
void setSoundRequestHook(SoundRequestHook hook);

// These wait until the sound thread has carried out what was asked so far
// (opened or closed the device, started the sound asked for meanwhile), or
// until it waits for the first paint, then read what it reported last.
// What the mixer plays now: the image's data, or nullptr when silent.
const char* playingWave();
bool playingLooped();
// Whether the audio device is open.
bool soundDeviceOpen();

}  // namespace platform
