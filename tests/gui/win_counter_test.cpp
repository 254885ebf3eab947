// The win count-up on the meters: base games, the feature, the counter
// switched off, with and without the winning-line display.

#include <QtTest>

#include "machine/credit.h"
#include "players/player_record.h"
#include "support/known_stops.h"
#include "support/machine_fixture.h"
#include "support/player_records.h"

using namespace krovel;
using krovel::testing::MachineFixture;
using krovel::testing::Stops;
using krovel::testing::NoWin;
using krovel::testing::FiftyOnOneLine;
using krovel::testing::TriggerWinning22;

Q_DECLARE_METATYPE(Stops)

namespace {

// At twenty lines, one credit a line.

// Keeps the winning-line display running on line 1 for as long as needed.
void runDisplay(MachineFixture& m) {
    GameState& s = m.state();
    s.winline[1] = 1;
    s.wintype[1] = 3;
    s.curline = static_cast<std::int16_t>(s.lines + 1);
    m.window().Timer1->setEnabled(true);
}

// What each tick of the count-up left on the win meter, oldest first.
struct Meter {
    QStringList credits;
    QStringList dollars;
};

// Starts a count-up as the settlements do and runs it to its end.
Meter countUp(MachineFixture& m) {
    krovel::krovel& w = m.window();
    Meter shown;
    const auto recorder = QObject::connect(w.Timerwincounter, &platform::GameTimer::timeout, [&] {
        shown.credits << w.LABWIN->text();
        shown.dollars << w.lblwin->text();
    });
    m.state().countstep = 1;
    w.Timerwincounter->setInterval(1);
    w.Timerwincounter->setEnabled(true);
    m.clock().advanceUntil([&] { return !w.Timerwincounter->isEnabled(); }, 5000);
    QObject::disconnect(recorder);
    return shown;
}

// A counting machine in the feature: the current game's win `lastwin` is
// already in the feature total.
GameState& featureGame(MachineFixture& m, int featurewin, int lastwin) {
    m.start();
    GameState& s = m.state();
    s.winCounterOn = 1;
    s.featuretrigger = 2;
    s.featurewin = featurewin;
    s.lastwin = lastwin;
    return s;
}

QStringList numbers(std::initializer_list<int> values) {
    QStringList list;
    for (int v : values) list << QString::number(v);
    return list;
}

QStringList range(int from, int to, int step) {
    QStringList list;
    for (int v = from; v <= to; v += step) list << QString::number(v);
    return list;
}

}  // namespace

class WinCounterTest : public QObject {
    Q_OBJECT
private slots:
    void baseGame_data() {
        QTest::addColumn<int>("lastwin");
        QTest::addColumn<bool>("display");
        QTest::addColumn<QStringList>("shown");  // LABWIN at every tick
        QTest::addColumn<QString>("dollars");    // lblwin at the end
        QTest::newRow("10, display running") << 10 << true << numbers({1, 4, 7, 10}) << "$ 0.1";
        QTest::newRow("120, display running")
            << 120 << true
            << range(1, 49, 3) + range(52, 100, 6) + numbers({106, 115, 120}) << "$ 1.2";
        QTest::newRow("20, display stopped") << 20 << false << range(1, 20, 1) << "$ 0.2";
        QTest::newRow("1, display stopped") << 1 << false << numbers({1}) << "$ 0.01";
        QTest::newRow("0 after a play click") << 0 << false << numbers({0}) << "$ 0";
    }
    void baseGame() {
        QFETCH(int, lastwin);
        QFETCH(bool, display);
        QFETCH(QStringList, shown);
        QFETCH(QString, dollars);
        MachineFixture m;
        m.start();
        GameState& s = m.state();
        krovel::krovel& w = m.window();
        s.winCounterOn = 1;
        s.lastwin = lastwin;
        s.bank = 12345;
        w.PANELBANK->setText(QStringLiteral("stale"));
        w.lblwin->setText(QStringLiteral(" "));
        if (display) runDisplay(m);

        const Meter meter = countUp(m);
        QCOMPARE(meter.credits, shown);
        for (int i = 0; i + 1 < meter.credits.size(); ++i)
            QCOMPARE(meter.dollars[i], moneyText(meter.credits[i].toInt()));
        QCOMPARE(w.lblwin->text(), dollars);
        QCOMPARE(w.PANELBANK->text(), QStringLiteral("12345"));
        QCOMPARE(w.Lblcredit->text(), QStringLiteral("$ 123.45"));
        QVERIFY(!w.Timerwincounter->isEnabled());
        QCOMPARE(s.wincount, 0);
        QCOMPARE(s.countstep, 0);
        QCOMPARE(s.lastwin, lastwin);
    }

    void counterOff_data() {
        QTest::addColumn<int>("featuretrigger");
        QTest::addColumn<QString>("credits");
        QTest::addColumn<QString>("dollars");
        QTest::addColumn<QString>("credit");  // PANELBANK afterwards
        QTest::newRow("base game") << 0 << "250" << "$ 2.5" << "900";
        QTest::newRow("feature") << 2 << "400" << "$ 4" << "stale";
    }
    void counterOff() {
        QFETCH(int, featuretrigger);
        QFETCH(QString, credits);
        QFETCH(QString, dollars);
        QFETCH(QString, credit);
        MachineFixture m;
        m.start();
        GameState& s = m.state();
        krovel::krovel& w = m.window();
        s.winCounterOn = 0;
        s.featuretrigger = static_cast<std::int16_t>(featuretrigger);
        s.lastwin = 250;
        s.featurewin = 400;
        s.bank = 900;
        w.PANELBANK->setText(QStringLiteral("stale"));
        runDisplay(m);

        const Meter meter = countUp(m);
        QCOMPARE(meter.credits, QStringList{credits});
        QCOMPARE(w.lblwin->text(), dollars);
        QCOMPARE(w.PANELBANK->text(), credit);
        QCOMPARE(s.wincount, 0);
        QCOMPARE(s.countstep, 0);
        QCOMPARE(s.lastwin, 250);  // only a counting feature end clears it
    }

    void featureCountsOnFromTheTotal() {
        MachineFixture m;
        GameState& s = featureGame(m, 150, 30);
        krovel::krovel& w = m.window();
        w.PANELBANK->setText(QStringLiteral("stale"));
        runDisplay(m);

        const Meter meter = countUp(m);
        QCOMPARE(meter.credits, range(121, 148, 3) + numbers({150}));
        QCOMPARE(meter.dollars.first(), QStringLiteral("$ 1.21"));
        QCOMPARE(w.lblwin->text(), QStringLiteral("$ 1.5"));
        QCOMPARE(w.PANELBANK->text(), QStringLiteral("stale"));
        QCOMPARE(s.lastwin, 0);
        QCOMPARE(s.wincount, 0);
        QCOMPARE(s.countstep, 0);
    }

    // The feature end pumps events once, after it has reset its own state:
    // a free game played there keeps the win it sets.
    void featureEndPumpsEventsLast() {
        MachineFixture m;
        GameState& s = featureGame(m, 150, 30);
        krovel::krovel& w = m.window();
        m.clock().clearLog();
        bool pumped = false;
        m.clock().atNextDoEvents([&] {
            pumped = true;
            QVERIFY(!w.Timerwincounter->isEnabled());
            QCOMPARE(w.LABWIN->text(), QStringLiteral("150"));
            QCOMPARE(s.wincount, 0);
            QCOMPARE(s.countstep, 0);
            QCOMPARE(s.lastwin, 0);
            s.lastwin = 77;  // the next free game's win
            s.countstep = 1;
        });

        const Meter meter = countUp(m);
        QVERIFY(pumped);
        QCOMPARE(meter.credits, range(121, 149, 1) + numbers({150}));
        QCOMPARE(m.clock().doEventsCount(), 1);
        QCOMPARE(s.lastwin, 77);
        QCOMPARE(s.countstep, 1);
    }

    // A count-up left running by the last win meets the next game. A tick at
    // the new game's reset, before its evaluation, ends it on 0 over "Good
    // Luck", with the credit, whatever the counter setting; a tick after the
    // evaluation ends it without touching the meters, which hold no win yet.
    // The new game then writes the win meter itself.
    void leftOverCountUpInTheNextGame_data() {
        QTest::addColumn<bool>("atReset");  // the tick falls due by the reset pump
        QTest::addColumn<int>("counter");
        QTest::addColumn<Stops>("next");
        QTest::newRow("reset pump, counting, next wins 50") << true << 1 << FiftyOnOneLine;
        QTest::newRow("reset pump, shown at once, next triggers") << true << 0 << TriggerWinning22;
        QTest::newRow("reset pump, counting, next wins nothing") << true << 1 << NoWin;
        QTest::newRow("after the evaluation, counting, next wins 50") << false << 1 << FiftyOnOneLine;
        QTest::newRow("after the evaluation, counting, next triggers") << false << 1 << TriggerWinning22;
        QTest::newRow("after the evaluation, shown at once, next wins nothing") << false << 0 << NoWin;
    }
    void leftOverCountUpInTheNextGame() {
        QFETCH(bool, atReset);
        QFETCH(int, counter);
        QFETCH(Stops, next);
        MachineFixture m;
        PlayerRecord r = krovel::testing::seasonedPlayer(5000);  // the feature is let through
        r.winCounterOn = static_cast<std::int16_t>(counter);
        m.writePlayer(playerFileName(1), r);
        m.start();
        krovel::krovel& w = m.window();
        GameState& s = m.state();
        m.playWithStops(1, FiftyOnOneLine);
        QVERIFY(w.Timerwincounter->isEnabled());  // the count-up of 50 has not ticked yet
        if (atReset) m.clock().pause(1);          // due, without running anything

        struct Tick {
            int pump;
            bool booked;  // the new game was evaluated and booked
            QString credits, dollars, credit;
            bool running;
        };
        QList<Tick> ticks;
        const int firstPump = m.clock().doEventsCount() + 1;
        const std::int32_t gamesBefore = s.gamesPlayed;
        const QString creditBefore = creditDigits(s.bank);
        const auto recorder = QObject::connect(w.Timerwincounter, &platform::GameTimer::timeout, [&] {
            ticks.append({m.clock().doEventsCount() - firstPump + 1, s.gamesPlayed != gamesBefore, w.LABWIN->text(),
                          w.lblwin->text(), w.PANELBANK->text(), w.Timerwincounter->isEnabled()});
        });
        m.playWithStops(1, next);
        QVERIFY(!ticks.isEmpty());
        const Tick leftOver = ticks.first();
        QVERIFY(!leftOver.running);
        QCOMPARE(leftOver.booked, !atReset);
        if (atReset) {
            QCOMPARE(leftOver.pump, 1);
            QCOMPARE(leftOver.credits, QStringLiteral("0"));
            QCOMPARE(leftOver.dollars, QStringLiteral("$ 0"));
            QCOMPARE(leftOver.credit, creditBefore);
        } else {
            QVERIFY(leftOver.pump > 1);
            QCOMPARE(leftOver.credits, QStringLiteral("Good Luck"));
            QCOMPARE(leftOver.dollars, QString());
        }

        // The new game's own count-up, when it has one, ends on its win.
        QVERIFY(m.clock().advanceUntil([&] { return !w.Timerwincounter->isEnabled(); }, 5000));
        QObject::disconnect(recorder);
        for (const Tick& tick : ticks)
            QVERIFY2(!tick.credits.contains(QLatin1Char('-')) && !tick.dollars.contains(QLatin1Char('-')),
                     qPrintable(tick.credits + QLatin1Char('|') + tick.dollars));
        const QString win = s.featuretrigger >= 2 ? creditDigits(s.featurewin)
                            : s.lastwin > 0       ? creditDigits(s.lastwin)
                                                  : QStringLiteral("No Win");
        QCOMPARE(w.LABWIN->text(), win);
        QCOMPARE(w.PANELBANK->text(), creditDigits(s.bank));
        if (next == TriggerWinning22) QCOMPARE(s.featurewin, 22);
    }

    void triggerGameWithoutWinShowsZero() {
        MachineFixture m;
        featureGame(m, 0, 0);
        krovel::krovel& w = m.window();
        w.Timer1->setEnabled(true);  // started whatever the game won

        const Meter meter = countUp(m);
        QCOMPARE(meter.credits, QStringList{QStringLiteral("0")});
        QCOMPARE(w.lblwin->text(), QStringLiteral("$ 0"));
    }
};

QTEST_MAIN(WinCounterTest)
#include "win_counter_test.moc"
