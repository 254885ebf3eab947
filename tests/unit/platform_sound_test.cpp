// Sounds from memory on SDL's silent driver: replace, loop and stop.

#include <QtTest>
#include <cstring>

#include "platform/sound.h"

namespace {

// A valid 8-bit mono WAVE image of the given number of samples.
QByteArray waveOf(int samples, quint8 value) {
    QByteArray data(44 + samples, char(value));
    auto put32 = [&](int at, quint32 v) { qToLittleEndian(v, data.data() + at); };
    auto put16 = [&](int at, quint16 v) { qToLittleEndian(v, data.data() + at); };
    std::memcpy(data.data(), "RIFF", 4);
    put32(4, 36 + samples);
    std::memcpy(data.data() + 8, "WAVEfmt ", 8);
    put32(16, 16);
    put16(20, 1);
    put16(22, 1);
    put32(24, 11025);
    put32(28, 11025);
    put16(32, 1);
    put16(34, 8);
    std::memcpy(data.data() + 36, "data", 4);
    put32(40, samples);
    return data;
}

}  // namespace

class PlatformSoundTest : public QObject {
    Q_OBJECT
    QByteArray m_long = waveOf(11025 * 20, 140);
    QByteArray m_other = waveOf(11025 * 20, 120);

private slots:
    // Opening the audio device is a start-up cost, not a cost of each sound.
    void initTestCase() { platform::StopSound(); }

    void init() {
        platform::StopSound();
        platform::clearSoundLog();
    }

    // The mixer still plays the 20-second sound when the call returns: it
    // did not wait for the sound to end. (bench_sound times the call.)
    void playReturnsWhileTheSoundPlays() {
        platform::PlayWave(m_long, false);
        QCOMPARE(platform::playingWave(), m_long.constData());
        QVERIFY(!platform::playingLooped());
    }

    void newSoundReplacesOld() {
        platform::PlayWave(m_long, false);
        platform::PlayWave(m_other, true);
        QCOMPARE(platform::playingWave(), m_other.constData());
        QVERIFY(platform::playingLooped());
        QCOMPARE(platform::soundLog().size(), std::size_t(2));
        QCOMPARE(platform::soundLog()[0].wave, m_long.constData());
        QVERIFY(platform::soundLog()[1].loop);
    }

    void stopSilences() {
        platform::PlayWave(m_other, true);
        platform::StopSound();
        QCOMPARE(platform::playingWave(), nullptr);
        QCOMPARE(platform::soundLog().back().wave, nullptr);
    }

    // A damaged image plays nothing and does not fail the caller.
    void damagedImageIsSilent() {
        const QByteArray junk("RIFF not a wave");
        platform::PlayWave(m_long, false);
        platform::PlayWave(junk, false);
        QCOMPARE(platform::playingWave(), nullptr);
    }
};

QTEST_MAIN(PlatformSoundTest)
#include "platform_sound_test.moc"
