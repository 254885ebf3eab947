#pragma once
// Sounds played from WAVE images held in memory.
//
// PlayWave starts a sound and returns at once; a new sound replaces the one
// that is playing. Only one sound plays at a time. Where no audio device
// opens, SDL's silent "dummy" driver takes its place (one warning says so):
// playing never blocks and never fails. Tests read what was asked for through soundLog().

#include <QByteArray>
#include <vector>

namespace platform {

void PlayWave(const QByteArray& wave, bool loop = false);
void StopSound();

struct SoundRequest {
    const char* wave;  // data of the byte array asked for; nullptr for a stop
    bool loop;
};

// Every request since the last clearSoundLog(), in order.
const std::vector<SoundRequest>& soundLog();
void clearSoundLog();

// What the mixer plays now: the image's data, or nullptr when silent.
const char* playingWave();
bool playingLooped();

}  // namespace platform
