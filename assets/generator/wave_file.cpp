/*
 * Writes and sizes WAVE files with the 44-byte canonical header. waveFile writes the header fields
 * little-endian through put32 and put16, then the interleaved PCM samples; waveFrames turns a file
 * length back into a frame count.
 */
#include "wave_file.h"

#include <QtEndian>
#include <algorithm>
#include <cmath>

#include "fail.h"

namespace assetgen {
namespace {

void put32(QByteArray& out, quint32 v) {
    char b[4];
    qToLittleEndian(v, b);
    out.append(b, 4);
}

void put16(QByteArray& out, quint16 v) {
    char b[2];
    qToLittleEndian(v, b);
    out.append(b, 2);
}

}  // namespace

int waveFrames(const WaveFormat& format, int fileBytes) {
    const int data = fileBytes - WaveHeaderBytes;
    // With 16-bit stereo, blockAlign is 4, so 1044 bytes leave 1000 bytes of data and 250 frames,
    // while 1046 bytes fail.
    if (data < 0 || data % format.blockAlign() != 0)
        fail(QStringLiteral("a WAVE file of %1 bytes cannot hold whole frames").arg(fileBytes));
    return data / format.blockAlign();
}

QByteArray waveFile(const WaveFormat& format, const std::vector<std::vector<double>>& channels) {
    if (int(channels.size()) != format.channels) fail(QStringLiteral("channel count does not match the format"));
    // The frame count is taken from the first channel; every channel is read at the same indices.
    const int frames = int(channels.front().size());
    const quint32 dataBytes = quint32(frames) * quint32(format.blockAlign());
    QByteArray out;
    out.reserve(int(WaveHeaderBytes + dataBytes));
    out.append("RIFF", 4);
    // The RIFF size counts everything after its own 8 bytes: 36 header bytes plus the data.
    put32(out, 36 + dataBytes);
    out.append("WAVE", 4);
    out.append("fmt ", 4);
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, quint16(format.channels));
    put32(out, quint32(format.rate));
    put32(out, quint32(format.rate * format.blockAlign()));
    put16(out, quint16(format.blockAlign()));
    put16(out, quint16(format.bits));
    out.append("data", 4);
    put32(out, dataBytes);
    // Frames are interleaved: each frame writes one sample from each channel, in channel order.
    for (int i = 0; i < frames; ++i)
        for (const std::vector<double>& channel : channels) {
            const double v = std::clamp(channel[i], -1.0, 1.0);
            if (format.bits == 8)
                out.append(char(quint8(std::lround(128.0 + v * 127.0))));  // unsigned: silence is 128
            else
                put16(out, quint16(qint16(std::lround(v * 32767.0))));
        }
    return out;
}

}  // namespace assetgen
