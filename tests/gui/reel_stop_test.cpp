// The reel-stop animation, followed move by move, and the stage that runs it
// at the end of every settled base game: where the reels come to rest, the
// clicks, the pauses by reel speed, the win sounds and the hand-over.

#include <QScreen>
#include <QtTest>

#include "machine/engine/reel_stop_animation.h"
#include "machine/reel_strip.h"
#include "platform/sound.h"
#include "platform/twips.h"
#include "support/machine_fixture.h"

using krovel::ReelStopAnimation;
using krovel::testing::MachineFixture;

namespace {

using Stops = std::array<int, 6>;

krovel::ReelTargets targetsOf(const Stops& stops) {
    krovel::ReelTargets targets{};
    for (int r = 1; r <= 5; ++r) targets[r] = -1500 * stops[r];
    return targets;
}

// Follows the animation: every move, every tick with its pause, every stop.
struct Recorder final : ReelStopAnimation::Reels {
    struct Tick {
        int pause;
        std::array<bool, 6> moved;
    };
    std::array<std::int32_t, 6> top{};
    std::array<bool, 6> movedNow{};
    std::vector<Tick> ticks;
    std::vector<int> stopsInOrder;
    std::vector<std::array<std::int32_t, 6>> topAtStop;  // where each reel lay at each click
    std::vector<int> ticksBeforeStop;
    std::vector<std::array<std::int32_t, 6>> topAtTick;  // where each reel lay at each tick

    void move(int reel, std::int32_t t) override {
        QVERIFY(!movedNow[reel]);  // at most one move per reel and tick
        top[reel] = t;
        movedNow[reel] = true;
    }
    void tick(int pauseMs) override {
        ticks.push_back({pauseMs, movedNow});
        topAtTick.push_back(top);
        movedNow = {};
    }
    void stopped(int reel) override {
        stopsInOrder.push_back(reel);
        topAtStop.push_back(top);
        ticksBeforeStop.push_back(static_cast<int>(ticks.size()));
    }
};

Recorder animate(std::int16_t reelSpeed, const Stops& stops) {
    Recorder recorder;
    ReelStopAnimation(krovel::reelSpeedRow(reelSpeed), targetsOf(stops)).run(recorder);
    return recorder;
}

// The speed rows, one per reel speed setting, written out here apart from the
// machine's own table.
struct ExpectedSpeed {
    int step;
    std::array<int, 6> pause;
};
ExpectedSpeed expectedFor(int reelSpeed) {
    switch (reelSpeed) {
        case 2: return {650, {7, 8, 9, 10, 12, 14}};
        case 4: return {500, {9, 10, 11, 12, 14, 16}};
        case 8: return {350, {13, 14, 15, 16, 18, 20}};
        case 10: return {200, {15, 16, 17, 18, 20, 22}};
        default: return {800, {6, 7, 8, 9, 11, 13}};  // speed 1, and any damaged value
    }
}

void addSpeedAndStopRows() {
    QTest::addColumn<int>("reelSpeed");
    QTest::addColumn<Stops>("stops");
    const std::vector<std::pair<const char*, Stops>> stopSets = {
        {"first stops", {0, 1, 1, 1, 1, 1}},
        {"last stops", {0, 22, 22, 22, 22, 22}},
        {"mixed", {0, 22, 1, 11, 5, 17}},
        {"falling", {0, 20, 15, 10, 5, 2}},
    };
    for (int speed : {1, 2, 4, 8, 10, 0, 3, -7, 32767})
        for (const auto& [name, stops] : stopSets)
            QTest::addRow("speed %d, %s", speed, name) << speed << stops;
}

// What the screen shows of reel window `r`: on X, read back from the X
// server's screen, not from Qt's picture of the window.
QImage reelWindowOnScreen(krovel::krovel& w, int r) {
    const QRect area(w.Picture[r]->mapToGlobal(QPoint(0, 0)), w.Picture[r]->size());
    return QGuiApplication::primaryScreen()
        ->grabWindow(0, area.x(), area.y(), area.width(), area.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// Reel window `r` showing its strip at `top` pixels.
QImage reelWindowAt(krovel::krovel& w, int r, int top) {
    return w.reel[r]->pixmap().copy(QRect(QPoint(0, -top), w.Picture[r]->size())).toImage().convertToFormat(QImage::Format_RGB32);
}

// What the window shows of each reel window at every pause of a game, and
// which widgets painted since the previous pause or event pump. Runs on the
// fixture's virtual clock.
class ScreenAtPauses final : public platform::Clock, public QObject {
public:
    struct View {
        QHash<QObject*, int> paints;
        std::array<QImage, 6> reelWindows;  // as on the screen
    };

    ScreenAtPauses(platform::VirtualClock& time, krovel::krovel& w) : m_time(time), m_w(w) {
        platform::installClock(this);
        qApp->installEventFilter(this);
    }
    ~ScreenAtPauses() override {
        qApp->removeEventFilter(this);
        platform::installClock(&m_time);
    }

    std::vector<View> views;

    void pause(int ms) override {
        look();
        m_time.pause(ms);
    }
    std::int64_t steadyNs() const override { return m_time.steadyNs(); }
    void pauseFrom(std::int64_t startNs, int ms) override {
        look();
        m_time.pauseFrom(startNs, ms);
    }
    void doEvents() override {
        m_time.doEvents();
        m_paints.clear();
    }
    std::int64_t reading() const override { return m_time.reading(); }
    void startTimer(platform::GameTimer& timer) override { m_time.startTimer(timer); }
    void stopTimer(platform::GameTimer& timer) override { m_time.stopTimer(timer); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++m_paints[watched];
        return false;
    }

private:
    void look() {
        View view{std::exchange(m_paints, {}), {}};
        for (int r = 1; r <= 5; ++r) view.reelWindows[r] = reelWindowOnScreen(m_w, r);
        views.push_back(std::move(view));
    }

    platform::VirtualClock& m_time;
    krovel::krovel& m_w;
    QHash<QObject*, int> m_paints;
};

// A started machine with credit for a game, at reel speed `reelSpeed`.
void startAtSpeed(MachineFixture& f, int reelSpeed) {
    f.start();
    f.state().bank = 100;
    f.state().reelSpeed = static_cast<std::int16_t>(reelSpeed);
}

bool soundIs(const platform::SoundRequest& r, const QByteArray& wave, bool loop = false) {
    return r.wave == wave.constData() && r.loop == loop;
}

}  // namespace

Q_DECLARE_METATYPE(Stops)

class ReelStopTest : public QObject {
    Q_OBJECT
private slots:
    void everyReelEndsOnItsStop_data() { addSpeedAndStopRows(); }
    void everyReelEndsOnItsStop() {
        QFETCH(int, reelSpeed);
        QFETCH(Stops, stops);
        const Recorder run = animate(static_cast<std::int16_t>(reelSpeed), stops);
        const auto targets = targetsOf(stops);
        const ExpectedSpeed speed = expectedFor(reelSpeed);

        QCOMPARE(run.stopsInOrder, (std::vector<int>{1, 2, 3, 4, 5}));
        for (int r = 1; r <= 5; ++r) QCOMPARE(run.top[r], targets[r]);
        for (int n = 0; n < 5; ++n) {
            const int reel = n + 1;
            // The reel has run at most one step short of its overshoot...
            if (reel > 1 || stops[1] < 22) {
                QVERIFY(run.topAtStop[n][reel] <= targets[reel] + 600);
                QVERIFY(run.topAtStop[n][reel] > targets[reel] + 600 - speed.step);
            }
            // ...and rests on its target when the next reel stops.
            if (reel < 5) QCOMPARE(run.topAtStop[n + 1][reel], targets[reel]);
        }
    }

    void ticksAndPausesFollowTheReelSpeed_data() { addSpeedAndStopRows(); }
    void ticksAndPausesFollowTheReelSpeed() {
        QFETCH(int, reelSpeed);
        QFETCH(Stops, stops);
        const Recorder run = animate(static_cast<std::int16_t>(reelSpeed), stops);
        const ExpectedSpeed speed = expectedFor(reelSpeed);

        const int phase1 = stops[1] == 22 ? 0 : (-1500 * stops[1] + 32400) / speed.step + 1;
        const int runIn = 2 * (4050 / speed.step + 1);
        std::vector<int> expected(phase1, speed.pause[0]);
        for (int phase = 2; phase <= 5; ++phase) expected.insert(expected.end(), runIn, speed.pause[phase - 1]);
        expected.insert(expected.end(), 13, speed.pause[5]);

        std::vector<int> pauses;
        for (const auto& t : run.ticks) pauses.push_back(t.pause);
        QCOMPARE(pauses, expected);
        QCOMPARE(run.ticksBeforeStop,
                 (std::vector<int>{phase1, phase1 + runIn, phase1 + 2 * runIn, phase1 + 3 * runIn,
                                   phase1 + 4 * runIn}));
        // The last phase moves reel 5 alone.
        for (std::size_t i = pauses.size() - 13; i < pauses.size(); ++i)
            QCOMPARE(run.ticks[i].moved, (std::array<bool, 6>{false, false, false, false, false, true}));
    }

    void lastStopOfReelOneMakesNoSpinTick() {
        const Recorder run = animate(1, {0, 22, 3, 3, 3, 3});
        QCOMPARE(run.ticksBeforeStop.front(), 0);  // the first click sounds at once
        // Reel 1 then settles from its target + 540 during the next phase.
        QVERIFY(run.ticks[0].moved[1]);
    }

    // A whole game in the window: the strip pictures rest on the stops drawn,
    // five clicks sound, and the pauses are the booking's and the animation's.
    void gameLeavesThePicturesOnTheirStops_data() {
        QTest::addColumn<int>("reelSpeed");
        QTest::addColumn<Stops>("stops");
        for (int speed : {1, 2, 4, 8, 10, 5}) QTest::addRow("speed %d", speed) << speed << Stops{0, 22, 1, 2, 1, 4};
    }
    void gameLeavesThePicturesOnTheirStops() {
        QFETCH(int, reelSpeed);
        QFETCH(Stops, stops);
        MachineFixture f;
        startAtSpeed(f, reelSpeed);
        auto& w = f.window();
        f.sounds.clear();
        f.clock().clearLog();

        f.playWithStops(1, stops);

        for (int r = 1; r <= 5; ++r) QCOMPARE(w.reel[r]->top(), -100 * stops[r]);
        const auto& log = f.sounds.requests();
        QCOMPARE(log.size(), size_t{6});  // StopSound, then the five clicks and no win sound
        for (std::size_t i = 1; i < log.size(); ++i) QVERIFY(soundIs(log[i], w.wav114));

        std::vector<int> expected{100};  // the booking
        for (const auto& t : animate(static_cast<std::int16_t>(reelSpeed), stops).ticks) expected.push_back(t.pause);
        QCOMPARE(f.clock().pauses(), expected);
        QCOMPARE(f.clock().doEventsCount(), 3);  // reset, reel stop, back in the play click
    }

    // Every tick shows its moves at once, before its pause: the reel windows
    // that moved are painted once each, and nothing else is painted (neither
    // the reel windows' backgrounds nor what lies beneath them). Each window
    // shows its strip at the Top the animation gave it. This test also runs
    // on X displays of several kinds, where the screen is read back from the
    // X server: reels that stood still on the screen would fail it there.
    void eachTickPaintsTheMovedReelsOnce_data() {
        QTest::addColumn<int>("reelSpeed");
        QTest::addColumn<Stops>("stops");
        QTest::addRow("speed 1, mixed") << 1 << Stops{0, 3, 17, 1, 22, 9};
        QTest::addRow("speed 10, last stops") << 10 << Stops{0, 22, 22, 22, 22, 22};
    }
    void eachTickPaintsTheMovedReelsOnce() {
        QFETCH(int, reelSpeed);
        QFETCH(Stops, stops);
        MachineFixture f;
        startAtSpeed(f, reelSpeed);
        auto& w = f.window();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const Recorder run = animate(static_cast<std::int16_t>(reelSpeed), stops);

        std::vector<ScreenAtPauses::View> views;
        {
            ScreenAtPauses screen(f.clock(), w);
            f.playWithStops(1, stops);
            views = std::move(screen.views);
        }

        QCOMPARE(views.size(), run.ticks.size() + 1);  // the booking's pause, then one per tick
        for (std::size_t t = 0; t < run.ticks.size(); ++t) {
            const ScreenAtPauses::View& view = views[t + 1];
            QHash<QObject*, int> expected;
            for (int r = 1; r <= 5; ++r)
                if (run.ticks[t].moved[r]) expected[w.reel[r]] = 1;
            QVERIFY2(view.paints == expected, qPrintable(QStringLiteral("tick %1").arg(t)));
            for (int r = 1; r <= 5; ++r) {
                const QImage shown = reelWindowAt(w, r, platform::px(run.topAtTick[t][r]));
                QVERIFY2(view.reelWindows[r] == shown, qPrintable(QStringLiteral("tick %1, reel %2").arg(t).arg(r)));
            }
        }
    }

    // The stage after the animation, by the game's win.
    void winSoundTier_data() {
        QTest::addColumn<int>("lastwin");
        QTest::addColumn<int>("scatters");
        QTest::addColumn<int>("sound");
        QTest::addColumn<int>("featuredelay");
        QTest::newRow("none") << 0 << 0 << 0 << 1;
        QTest::newRow("1, two wizards on one line") << 1 << 2 << 101 << 1;
        QTest::newRow("10") << 10 << 0 << 101 << 1;
        QTest::newRow("11") << 11 << 3 << 102 << 2;
        QTest::newRow("50") << 50 << 0 << 103 << 4;
        QTest::newRow("51") << 51 << 0 << 104 << 2;
        QTest::newRow("300") << 300 << 0 << 106 << 6;
        QTest::newRow("1000") << 1000 << 0 << 109 << 5;
        QTest::newRow("1001") << 1001 << 2 << 111 << 8;
    }
    void winSoundTier() {
        QFETCH(int, lastwin);
        QFETCH(int, scatters);
        QFETCH(int, sound);
        QFETCH(int, featuredelay);
        MachineFixture f;
        f.start();
        auto& w = f.window();
        auto& s = f.state();
        s.bank = 500;
        s.reeltop = {0, -1500, -3000, -4500, -6000, -7500};
        s.lastwin = lastwin;
        s.scatters = static_cast<std::int16_t>(scatters);
        s.countstep = 7;
        s.baseWinPending = true;
        w.Timerwincounter->setInterval(10);
        w.doublebutton->setEnabled(false);  // as every game's reset leaves it
        f.sounds.clear();

        w.reelStopStage();

        QCOMPARE(s.featuredelay, featuredelay);
        const auto& log = f.sounds.requests();
        QCOMPARE(log.size(), size_t(sound ? 6 : 5));
        if (sound) QVERIFY(soundIs(log.back(), w.wave(sound)));
        QCOMPARE(w.Timerwincounter->interval(), 1);
        QCOMPARE(w.Timerwincounter->isEnabled(), lastwin > 0);
        QCOMPARE(w.doublebutton->isEnabled(), lastwin > 0);
        QCOMPARE(s.countstep, std::int16_t(lastwin > 0 ? 1 : 0));
        QCOMPARE(w.Timer1->isEnabled(), lastwin > 1);
        QCOMPARE(w.Timer2->isEnabled(), lastwin > 1 && scatters > 1);
        for (int i = 1; i <= 6; ++i) QCOMPARE(w.play[i]->isEnabled(), lastwin <= 1);
        QCOMPARE(s.bank, 500 + lastwin);
        QCOMPARE(w.PANELBANK->text(), QString::number(500 + lastwin));
        QCOMPARE(w.LABWIN->text(), lastwin > 0 ? QString::number(lastwin) : QStringLiteral("No Win"));
        QCOMPARE(w.lblwin->text(), QStringLiteral(" "));
        QVERIFY(!s.baseWinPending);
        QCOMPARE(f.clock().doEventsCount(), 1);
    }
};

QTEST_MAIN(ReelStopTest)
#include "reel_stop_test.moc"
