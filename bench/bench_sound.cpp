// Benchmark of starting a sound: PlayWave must hand a long image to the mixer
// and return, never wait for it to play. Runs on SDL's silent driver.

#include <benchmark/benchmark.h>

#include <QtEndian>
#include <cstdlib>
#include <cstring>

#include "platform/sound.h"

namespace {

// A 20-second 8-bit mono WAVE image at 11025 Hz.
QByteArray longWave() {
    constexpr int samples = 11025 * 20;
    QByteArray data(44 + samples, char(128));
    std::memcpy(data.data(), "RIFF", 4);
    qToLittleEndian<quint32>(36 + samples, data.data() + 4);
    std::memcpy(data.data() + 8, "WAVEfmt ", 8);
    qToLittleEndian<quint32>(16, data.data() + 16);
    qToLittleEndian<quint16>(1, data.data() + 20);   // PCM
    qToLittleEndian<quint16>(1, data.data() + 22);   // mono
    qToLittleEndian<quint32>(11025, data.data() + 24);
    qToLittleEndian<quint32>(11025, data.data() + 28);
    qToLittleEndian<quint16>(1, data.data() + 32);
    qToLittleEndian<quint16>(8, data.data() + 34);
    std::memcpy(data.data() + 36, "data", 4);
    qToLittleEndian<quint32>(samples, data.data() + 40);
    return data;
}

// The first call decodes the image; later calls replace the playing sound.
void BM_PlayWave(benchmark::State& state) {
    const QByteArray wave = longWave();
    for (auto _ : state) platform::PlayWave(wave, false);
    platform::StopSound();
}
BENCHMARK(BM_PlayWave)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
