#pragma once
// WAVE images in the canonical 44-byte form: RIFF, WAVE, a 16-byte "fmt "
// chunk of PCM and one "data" chunk that runs to the end of the file.

#include <QByteArray>
#include <vector>

namespace assetgen {

struct WaveFormat {
    int rate;      // frames per second
    int channels;  // 1 mono, 2 stereo
    int bits;      // 8 (unsigned) or 16 (signed, little-endian)
    int blockAlign() const { return channels * bits / 8; }
};

constexpr int WaveHeaderBytes = 44;

// The number of frames a file of fileBytes holds in this format.
int waveFrames(const WaveFormat& format, int fileBytes);

// One buffer of samples in [-1, 1] per channel, all of the same length.
QByteArray waveFile(const WaveFormat& format, const std::vector<std::vector<double>>& channels);

}  // namespace assetgen
