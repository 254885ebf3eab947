// SIGINT, SIGTERM and SIGHUP reach the event loop: the action runs in the next
// event pump, not in the signal handler, and once for any number of signals.

#include <QtTest>
#include <csignal>

#include "platform/clock.h"
#include "platform/message_box.h"
#include "platform/termination_signals.h"
#include "platform/virtual_clock.h"

class TerminationSignalsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { platform::installClock(&clock_); }
    void cleanupTestCase() { platform::installClock(nullptr); }

    void signalRunsActionOnceInTheEventLoop_data() {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("second");
        QTest::newRow("SIGTERM then SIGINT") << SIGTERM << SIGINT;
        QTest::newRow("SIGINT then SIGHUP") << SIGINT << SIGHUP;
        QTest::newRow("SIGHUP then SIGTERM") << SIGHUP << SIGTERM;
    }
    void signalRunsActionOnceInTheEventLoop() {
        QFETCH(int, first);
        QFETCH(int, second);
        QList<int> received;
        QVERIFY(platform::installTerminationSignals([&](int signal) {
            received << signal;
            std::raise(second);  // a signal while the action runs
            platform::doEvents();
        }));
        std::raise(first);
        QVERIFY(received.isEmpty());  // nothing runs inside the handler
        platform::doEvents();
        QCOMPARE(received, QList<int>{first});
        std::raise(second);
        platform::doEvents();
        QCOMPARE(received, QList<int>{first});
    }

    // Many signals before the loop runs fill no buffer that could block the handler.
    void burstOfSignals() {
        int runs = 0;
        QVERIFY(platform::installTerminationSignals([&](int) { ++runs; }));
        for (int i = 0; i < 100000; ++i) std::raise(SIGTERM);
        platform::doEvents();
        platform::doEvents();
        QCOMPARE(runs, 1);
    }

    // The exit a signal starts waits for no click: messages skip the dialog.
    void messagesToStandardErrorSkipTheDialog() {
        int shown = 0;
        platform::setMessagePresenter([&](const platform::Message&) { ++shown; });
        platform::setMessagesToStandardError(true);
        platform::showMessage(nullptr, QStringLiteral("RADAZ_IZIVER"), QStringLiteral("one\rtwo"));
        platform::setMessagesToStandardError(false);
        QCOMPARE(shown, 0);
        platform::showMessage(nullptr, QStringLiteral("RADAZ_IZIVER"), QStringLiteral("three"));
        QCOMPARE(shown, 1);
        platform::setMessagePresenter({});
    }

private:
    platform::VirtualClock clock_;
};

QTEST_GUILESS_MAIN(TerminationSignalsTest)
#include "termination_signals_test.moc"
