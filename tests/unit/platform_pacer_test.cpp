// The pacing of animation loops: each step's pause ends at the previous
// step's deadline plus its own length; a late step pauses for nothing and the
// count starts again from when it ended.

#include <QtTest>
#include <algorithm>

#include "platform/clock.h"
#include "platform/virtual_clock.h"

namespace {

constexpr std::int64_t NsPerUs = 1000;

// A clock whose time moves only when a test says the step worked, or when a
// pause sleeps; it keeps how long each pause slept and when it woke.
class FakeClock final : public platform::Clock {
public:
    FakeClock() { platform::installClock(this); }
    ~FakeClock() override { platform::installClock(nullptr); }

    void work(int us) { m_now += us * NsPerUs; }

    QList<int> sleptUs, wokeUs;

    void pause(int ms) override { pauseFrom(m_now, ms); }
    std::int64_t steadyNs() const override { return m_now; }
    void pauseFrom(std::int64_t startNs, int ms) override {
        const std::int64_t wake = std::max(m_now, startNs + ms * platform::NsPerMs);
        sleptUs << int((wake - m_now) / NsPerUs);
        wokeUs << int(wake / NsPerUs);
        m_now = wake;
    }
    void doEvents() override {}
    std::int64_t reading() const override { return m_now / platform::NsPerMs; }
    void startTimer(platform::GameTimer&) override {}
    void stopTimer(platform::GameTimer&) override {}

private:
    std::int64_t m_now = 7 * platform::NsPerMs;  // the pacer starts at any reading
};

}  // namespace

class PlatformPacerTest : public QObject {
    Q_OBJECT
private slots:
    // Each step works for a while (us), then pauses for its length (ms);
    // what each pause slept and when it woke (us after the pacer started).
    void stepsEndOnTheirDeadlines_data() {
        QTest::addColumn<QList<int>>("workUs");
        QTest::addColumn<QList<int>>("lengthMs");
        QTest::addColumn<QList<int>>("sleptUs");
        QTest::addColumn<QList<int>>("wokeUs");
        QTest::newRow("on time: the work comes out of the pause")
            << QList<int>{2000, 3500, 0, 300} << QList<int>{10, 10, 10, 6}
            << QList<int>{8000, 6500, 10000, 5700} << QList<int>{10000, 20000, 30000, 36000};
        QTest::newRow("one late step: the next counts from its end")
            << QList<int>{2000, 15000, 1000, 0} << QList<int>{10, 10, 10, 10}
            << QList<int>{8000, 0, 9000, 10000} << QList<int>{10000, 25000, 35000, 45000};
        QTest::newRow("a long stall: no burst of short steps after it")
            << QList<int>{0, 500000, 0, 0, 100} << QList<int>{6, 6, 6, 6, 6}
            << QList<int>{6000, 0, 6000, 6000, 5900} << QList<int>{6000, 506000, 512000, 518000, 524000};
        QTest::newRow("zero-length steps")
            << QList<int>{1000, 0, 0, 200} << QList<int>{0, 0, 5, 0}
            << QList<int>{0, 0, 5000, 0} << QList<int>{1000, 1000, 6000, 6200};
        QTest::newRow("a negative length pauses for nothing")
            << QList<int>{0, 0} << QList<int>{-5, 3} << QList<int>{0, 3000} << QList<int>{0, 3000};
    }
    void stepsEndOnTheirDeadlines() {
        QFETCH(QList<int>, workUs);
        QFETCH(QList<int>, lengthMs);
        QFETCH(QList<int>, sleptUs);
        QFETCH(QList<int>, wokeUs);
        FakeClock time;
        const int startUs = int(time.steadyNs() / NsPerUs);
        platform::Pacer pacer;
        for (int i = 0; i < workUs.size(); ++i) {
            time.work(workUs[i]);
            pacer.pause(lengthMs[i]);
        }
        QCOMPARE(time.sleptUs, sleptUs);
        for (int& t : time.wokeUs) t -= startUs;
        QCOMPARE(time.wokeUs, wokeUs);
    }

    // On virtual time nothing but pauses moves the clock, so each paced pause
    // is the step's own length; a pause made inside a step (a handler run by
    // its event pump) comes out of the step's own.
    void virtualTimeLogsTheStepLengths() {
        platform::VirtualClock time;
        time.advance(40);
        platform::Pacer pacer;
        pacer.pause(6);
        pacer.pause(7);
        time.pause(3);
        pacer.pause(8);
        time.pause(2000);
        pacer.pause(9);
        pacer.pause(11);
        QCOMPARE(time.pauses(), (std::vector<int>{6, 7, 3, 5, 2000, 0, 11}));
        QCOMPARE(time.now(), 40 + 6 + 7 + 8 + 2000 + 11);
    }
};

QTEST_MAIN(PlatformPacerTest)
#include "platform_pacer_test.moc"
