// Benchmarks of starting a sound, on SDL's silent driver:
//  - PlayWave must hand a long image to the mixer and return, never wait for it to play;
//  - after a silence has closed the audio device, the delay from PlayWave to
//    the sound playing on the opened device (goal: under 30 ms).

#include <benchmark/benchmark.h>

#include <QtEndian>
#include <chrono>
#include <cstdlib>
#include <cstring>

#include "platform/sound.h"
#include "platform/virtual_clock.h"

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

// The device closes after a silence (let pass in virtual time); PlayWave then
// opens it on the sound thread. Timed: from the call to the moment the mixer
// plays the sound on the open device.
void BM_PlayWaveOnClosedDevice(benchmark::State& state) {
    const QByteArray wave = longWave();
    platform::VirtualClock clock;
    for (auto _ : state) {
        platform::StopSound();
        clock.advance(platform::SilenceBeforeCloseMs);
        if (platform::soundDeviceOpen()) state.SkipWithError("the device stayed open");
        const auto start = std::chrono::steady_clock::now();
        platform::PlayWave(wave, false);
        const bool playing = platform::playingWave() == wave.constData();
        const std::chrono::duration<double> delay = std::chrono::steady_clock::now() - start;
        if (!playing) state.SkipWithError("the sound did not play");
        state.SetIterationTime(delay.count());
    }
    platform::StopSound();
}
BENCHMARK(BM_PlayWaveOnClosedDevice)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
