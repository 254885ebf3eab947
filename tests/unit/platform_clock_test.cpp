// The virtual clock and the timer re-arm rule the free games rely on.

#include <QtTest>

#include "platform/game_timer.h"
#include "platform/virtual_clock.h"

using platform::GameTimer;
using platform::VirtualClock;

// Each slot makes a fresh VirtualClock before its timers and never hands the clock to them; every
// due time and clock reading expected below is counted from that clock's zero.
class PlatformClockTest : public QObject {
    Q_OBJECT
private slots:
    void pauseAdvancesTimeWithoutTicks() {
        VirtualClock clock;
        GameTimer timer(10);
        int ticks = 0;
        connect(&timer, &GameTimer::timeout, [&] { ++ticks; });
        timer.setEnabled(true);
        // The pause moves the clock 1000 ms forward, past a hundred due times of the 10 ms timer,
        // yet fires none of them; pausedTotal records the paused time.
        clock.pause(1000);
        QCOMPARE(clock.now(), 1000);
        QCOMPARE(ticks, 0);
        QCOMPARE(clock.pausedTotal(), 1000);
    }

    // A tick that fell due during a pause waits for the next event pump and
    // runs once, however many intervals passed.
    void doEventsRunsOverdueTickOnce() {
        VirtualClock clock;
        GameTimer timer(10);
        int ticks = 0;
        connect(&timer, &GameTimer::timeout, [&] { ++ticks; });
        timer.setEnabled(true);
        clock.pause(95);
        // After pause(95) the 10 ms timer is nine intervals late, due since 10; this pump runs a
        // single tick at 95, and its next tick is counted from then: 95 + 10 = 105, not 100.
        clock.doEvents();
        QCOMPARE(ticks, 1);
        QCOMPARE(clock.dueTime(timer), 105);  // one interval after the late tick
    }

    void ticksComeInDueOrder() {
        VirtualClock clock;
        GameTimer slow(30), fast(20);
        QStringList order;
        connect(&slow, &GameTimer::timeout, [&] { order << QStringLiteral("slow@%1").arg(clock.now()); });
        connect(&fast, &GameTimer::timeout, [&] { order << QStringLiteral("fast@%1").arg(clock.now()); });
        slow.setEnabled(true);
        fast.setEnabled(true);
        // Advancing 60 ms runs each tick at its own due time in time order; at 60 both timers fall
        // due, and the expected list has slow before fast.
        clock.advance(60);
        QCOMPARE(order, QStringList({"fast@20", "slow@30", "fast@40", "slow@60", "fast@60"}));
    }

    // Each arming and when the next tick then comes, for a timer of 1000 ms
    // enabled at time 0.
    void rearmRule_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<qint64>("expectedDue");
        QTest::newRow("enable again changes nothing") << "enable" << qint64(1000);
        QTest::newRow("same interval changes nothing") << "same-interval" << qint64(1000);
        QTest::newRow("arm with same interval changes nothing") << "arm-same" << qint64(1000);
        // A new interval restarts the count from now, 400 + 2000 = 2400; restart keeps the 1000 ms
        // interval, 400 + 1000 = 1400. The first three actions keep the due time set on enabling
        // at 0, that is 1000.
        QTest::newRow("new interval restarts") << "new-interval" << qint64(400 + 2000);
        QTest::newRow("explicit restart") << "restart" << qint64(400 + 1000);
    }
    void rearmRule() {
        QFETCH(QString, action);
        QFETCH(qint64, expectedDue);
        VirtualClock clock;
        GameTimer timer(1000);
        timer.setEnabled(true);
        // The timer is now 600 ms short of its first tick, so any restart shows as a due time
        // other than 1000.
        clock.advance(400);
        if (action == "enable") timer.setEnabled(true);
        if (action == "same-interval") timer.setInterval(1000);
        if (action == "arm-same") timer.arm(1000);
        if (action == "new-interval") timer.setInterval(2000);
        if (action == "restart") timer.restart();
        QCOMPARE(clock.dueTime(timer), expectedDue);
    }

    void enablingStoppedTimerStartsCount() {
        VirtualClock clock;
        GameTimer timer(500);
        clock.advance(300);
        timer.setInterval(700);  // a stopped timer only takes the interval
        // A due time of -1 means the timer is not running; enabling at 300 with the 700 ms
        // interval taken while stopped gives 300 + 700 = 1000.
        QCOMPARE(clock.dueTime(timer), -1);
        timer.setEnabled(true);
        QCOMPARE(clock.dueTime(timer), 1000);
        timer.setEnabled(false);
        QCOMPARE(clock.dueTime(timer), -1);
    }

    // An event pump inside a tick runs other timers but never the same one.
    void tickDoesNotReenterItself() {
        VirtualClock clock;
        GameTimer outer(50), inner(10);
        int outerTicks = 0, innerTicks = 0, depth = 0, maxDepth = 0;
        connect(&outer, &GameTimer::timeout, [&] {
            ++outerTicks;
            maxDepth = std::max(maxDepth, ++depth);
            // Inside its own tick the outer timer pauses 150 ms and pumps; it is then overdue
            // again, but a maxDepth of 1 shows the pump skipped it, while the inner timer still
            // ticked.
            clock.pause(150);
            clock.doEvents();
            --depth;
        });
        connect(&inner, &GameTimer::timeout, [&] { ++innerTicks; });
        outer.setEnabled(true);
        inner.setEnabled(true);
        clock.advance(50);
        QCOMPARE(outerTicks, 1);
        QCOMPARE(maxDepth, 1);
        QVERIFY(innerTicks >= 2);
    }

    void atNextDoEventsRunsInsidePump() {
        VirtualClock clock;
        bool ran = false;
        // The callback is queued, not run at once; it runs inside the next doEvents, which the
        // count shows is the first pump.
        clock.atNextDoEvents([&] { ran = true; });
        QVERIFY(!ran);
        clock.doEvents();
        QVERIFY(ran);
        QCOMPARE(clock.doEventsCount(), 1);
    }

    void timerStoppedInsideAnotherTickDoesNotFire() {
        VirtualClock clock;
        GameTimer first(10), second(10);
        int secondTicks = 0;
        // Both timers fall due at 10; zero ticks for second holds only because first's tick,
        // disabling second, runs before second's at each shared due time.
        connect(&first, &GameTimer::timeout, [&] { second.setEnabled(false); });
        connect(&second, &GameTimer::timeout, [&] { ++secondTicks; });
        first.setEnabled(true);
        second.setEnabled(true);
        clock.advance(100);
        QCOMPARE(secondTicks, 0);
    }
};

QTEST_MAIN(PlatformClockTest)
#include "platform_clock_test.moc"
