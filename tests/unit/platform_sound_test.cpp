// Sounds from memory on SDL's silent driver: replace, loop and stop; the
// device closing after a silence in virtual time and opening again for the
// next sound.

#include <QWidget>
#include <QtTest>
#include <memory>
#include <cstring>

#include "platform/sound.h"
#include "platform/virtual_clock.h"
#include "support/sound_requests.h"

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
    platform::VirtualClock m_clock;  // the silence before the device closes passes in virtual time
    krovel::testing::SoundRequests m_sounds;

    // Stops any sound and lets the silence close the device.
    void closeDevice() {
        platform::StopSound();
        m_clock.advance(platform::SilenceBeforeCloseMs);
        QVERIFY(!platform::soundDeviceOpen());
        m_sounds.clear();
    }

private slots:
    // Opening the audio device is a start-up cost, not a cost of each sound.
    void initTestCase() { platform::StopSound(); }

    void init() {
        platform::StopSound();
        m_sounds.clear();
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
        QCOMPARE(m_sounds.requests().size(), std::size_t(2));
        QCOMPARE(m_sounds.requests()[0].wave, m_long.constData());
        QVERIFY(m_sounds.requests()[1].loop);
    }

    void stopSilences() {
        platform::PlayWave(m_other, true);
        platform::StopSound();
        QCOMPARE(platform::playingWave(), nullptr);
        QCOMPARE(m_sounds.requests().back().wave, nullptr);
    }

    // After a silence the device closes; closing again the moment a sound
    // plays would cut it off, so a playing sound, looped or not, holds the
    // device open however long it plays.
    void deviceClosesOnlyAfterSilence_data() {
        QTest::addColumn<bool>("sounding");
        QTest::addColumn<bool>("loop");
        QTest::newRow("stopped") << false << false;
        QTest::newRow("playing") << true << false;
        QTest::newRow("looping") << true << true;
    }
    void deviceClosesOnlyAfterSilence() {
        QFETCH(bool, sounding);
        QFETCH(bool, loop);
        platform::PlayWave(m_long, loop);
        QVERIFY(platform::soundDeviceOpen());
        if (!sounding) platform::StopSound();
        m_clock.advance(platform::SilenceBeforeCloseMs - 1);
        QVERIFY(platform::soundDeviceOpen());
        m_clock.advance(1);
        QCOMPARE(platform::soundDeviceOpen(), sounding);
        m_clock.advance(10 * platform::SilenceBeforeCloseMs);
        QCOMPARE(platform::soundDeviceOpen(), sounding);
        QCOMPARE(platform::playingWave(), sounding ? m_long.constData() : nullptr);
    }

    // Each request starts the silence afresh.
    void requestRestartsTheSilence() {
        platform::StopSound();
        m_clock.advance(platform::SilenceBeforeCloseMs - 1);
        platform::PlayWave(m_long);
        platform::StopSound();
        m_clock.advance(platform::SilenceBeforeCloseMs - 1);
        QVERIFY(platform::soundDeviceOpen());
        m_clock.advance(1);
        QVERIFY(!platform::soundDeviceOpen());
    }

    // With the device closed, the requests are taken at once and recorded; the
    // device opens, and what the last of them asked for is what plays.
    void closedDeviceOpensForTheNextSound_data() {
        QTest::addColumn<bool>("secondPlays");
        QTest::addColumn<bool>("thenStop");
        QTest::newRow("one sound") << false << false;
        QTest::newRow("replaced while opening") << true << false;
        QTest::newRow("stopped while opening") << false << true;
    }
    void closedDeviceOpensForTheNextSound() {
        QFETCH(bool, secondPlays);
        QFETCH(bool, thenStop);
        closeDevice();
        platform::PlayWave(m_long, false);
        if (secondPlays) platform::PlayWave(m_other, true);
        if (thenStop) platform::StopSound();
        QCOMPARE(m_sounds.requests().size(), std::size_t(1 + secondPlays + thenStop));
        QVERIFY(platform::soundDeviceOpen());
        const char* expected = thenStop ? nullptr : secondPlays ? m_other.constData() : m_long.constData();
        QCOMPARE(platform::playingWave(), expected);
        QCOMPARE(platform::playingLooped(), secondPlays);
    }

    // Requests in quick succession, on an open device or while a closed one
    // opens: each is recorded, and the last of them alone says what plays, with
    // its own loop flag, read before anything else is asked.
    void lastOfManyRequestsPlays_data() {
        QTest::addColumn<bool>("fromClosed");
        QTest::addColumn<QString>("last");
        for (bool fromClosed : {false, true}) {
            const char* device = fromClosed ? "closed" : "open";
            QTest::addRow("%s device, ends looping", device) << fromClosed << QStringLiteral("loop");
            QTest::addRow("%s device, ends once", device) << fromClosed << QStringLiteral("once");
            QTest::addRow("%s device, ends stopped", device) << fromClosed << QStringLiteral("stop");
        }
    }
    void lastOfManyRequestsPlays() {
        QFETCH(bool, fromClosed);
        QFETCH(QString, last);
        if (fromClosed) closeDevice();
        constexpr int Burst = 60;
        for (int i = 0; i < Burst; ++i) {
            if (i % 3 == 2)
                platform::StopSound();
            else
                platform::PlayWave(i % 2 ? m_long : m_other, i % 2);
        }
        if (last == QLatin1String("stop"))
            platform::StopSound();
        else
            platform::PlayWave(m_other, last == QLatin1String("loop"));
        QCOMPARE(platform::playingLooped(), last == QLatin1String("loop"));
        QCOMPARE(platform::playingWave(), last == QLatin1String("stop") ? nullptr : m_other.constData());
        QVERIFY(platform::soundDeviceOpen());
        QCOMPARE(m_sounds.requests().size(), std::size_t(Burst + 1));
    }

    // The device closes after each silence and opens again for the next sound,
    // over and over, and the sound asked for is the one that plays.
    void deviceReopensAfterEverySilence() {
        for (int round = 0; round < 5; ++round) {
            closeDevice();
            const bool loop = round % 2;
            platform::PlayWave(round % 2 ? m_long : m_other, loop);
            QCOMPARE(platform::playingLooped(), loop);
            QCOMPARE(platform::playingWave(), (round % 2 ? m_long : m_other).constData());
            QVERIFY(platform::soundDeviceOpen());
        }
    }

    // A stop needs no device: it does not open a closed one.
    void stopLeavesClosedDeviceClosed() {
        closeDevice();
        platform::StopSound();
        QVERIFY(!platform::soundDeviceOpen());
        QCOMPARE(platform::playingWave(), nullptr);
    }

    // Held back for the window's first paint, the device stays closed and a
    // sound asked for waits; the paint, the time limit or the window's end
    // lets it open and play.
    void heldUntilWindowPainted_data() {
        QTest::addColumn<QString>("release");
        QTest::newRow("painted") << QStringLiteral("paint");
        QTest::newRow("never painted") << QStringLiteral("time");
        QTest::newRow("window gone") << QStringLiteral("gone");
    }
    void heldUntilWindowPainted() {
        QFETCH(QString, release);
        closeDevice();
        auto window = std::make_unique<QWidget>();
        platform::holdSoundUntilPainted(*window);
        platform::PlayWave(m_long, false);
        QCoreApplication::processEvents();
        m_clock.advance(platform::HoldForPaintMs - 1);
        QVERIFY(!platform::soundDeviceOpen());
        QCOMPARE(platform::playingWave(), nullptr);
        if (release == QLatin1String("paint")) {
            window->show();
            // The exposure and its paint, then the end of the paint.
            for (int pass = 0; pass < 3; ++pass) QCoreApplication::processEvents();
        } else if (release == QLatin1String("time")) {
            m_clock.advance(1);
        } else {
            window.reset();
        }
        QVERIFY(platform::soundDeviceOpen());
        QCOMPARE(platform::playingWave(), m_long.constData());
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
