// Without a sound device: the machine says once that it plays silently, and
// what the sound library reports while it tries the device stays off the
// terminal. ALSA is pointed at a device that does not exist.

#include <QTemporaryFile>
#include <QtTest>
#include <unistd.h>

#include "platform/sound.h"
#include "support/sound_requests.h"

class PlatformSoundFallbackTest : public QObject {
    Q_OBJECT

private slots:
    void noDeviceSaysSoOnceAndQuietly() {
        qputenv("SDL_AUDIODRIVER", "alsa");
        qputenv("AUDIODEV", "krovel_no_such_device");

        // Whatever the libraries write straight to stderr lands in this file.
        QTemporaryFile written;
        QVERIFY(written.open());
        std::fflush(stderr);
        const int terminal = dup(STDERR_FILENO);
        dup2(written.handle(), STDERR_FILENO);

        QTest::ignoreMessage(QtWarningMsg, "No sound device could be opened: the machine plays silently.");
        krovel::testing::SoundRequests sounds;
        const QByteArray wave = "RIFF";  // the first use opens the mixer
        platform::PlayWave(wave);
        platform::StopSound();
        // The device is tried on the sound thread; once it has been, the silent
        // driver holds the device and nothing plays after the stop.
        QVERIFY(platform::soundDeviceOpen());
        QCOMPARE(platform::playingWave(), nullptr);

        std::fflush(stderr);
        dup2(terminal, STDERR_FILENO);
        close(terminal);
        written.seek(0);
        const QByteArray noise = written.readAll();
        QVERIFY2(noise.isEmpty(), noise.constData());
        // The silent driver took over: sounds are taken and stopped without failing.
        QVERIFY(!sounds.requests().empty());
    }
};

QTEST_GUILESS_MAIN(PlatformSoundFallbackTest)
#include "platform_sound_fallback_test.moc"
