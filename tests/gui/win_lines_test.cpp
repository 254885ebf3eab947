// The winning-line display: order of lines and passes, the blink, the
// segments, tabs and cell lamps, the arming of the feature timer, and what a
// player sees on the screen.

#include <QtTest>
#include <algorithm>
#include <utility>

#include "machine/engine/core/pay_lines.h"
#include "platform/twips.h"
#include "support/machine_fixture.h"

using namespace krovel;
using krovel::testing::MachineFixture;

namespace {

constexpr int Interval = 50;    // Timer1
constexpr int TickPause = 150;  // each tick that shows a line
// A tick lasts longer than the interval: the next one is due when it ends.
constexpr int TickPeriod = TickPause;

struct Win {
    int line, kind;
};

// The machine as a settled game hands it to the display: the per-game
// reset's drawing (segments hidden, every tab shown, every lamp hidden and
// blank), the evaluated lines, curline past the last line, flashon at 21.
GameState& settled(MachineFixture& m, int lines, std::initializer_list<Win> wins) {
    m.start();
    GameState& s = m.state();
    krovel::krovel& w = m.window();
    s.lines = static_cast<std::int16_t>(lines);
    s.winline = {};
    s.wintype = {};
    for (const Win& win : wins) {
        s.winline[win.line] = static_cast<std::int16_t>(win.line);
        s.wintype[win.line] = static_cast<std::int16_t>(win.kind);
    }
    s.curline = static_cast<std::int16_t>(lines + 1);
    s.flashon = 21;
    for (int i = 1; i <= 6; ++i) w.setLineShapeVisible(i, false);
    for (int i = 1; i <= 20; ++i) w.l[i]->show();
    for (int c = 1; c <= 15; ++c) {
        w.flasher[c]->setPixmap(w.ImageList1[15]);
        w.flasher[c]->hide();
    }
    m.clock().clearLog();
    return s;
}

// What one tick left on the machine.
struct TickView {
    int line;
    int phase;
    int passes;
    bool segments;  // all six shown
    bool segmentsHidden;  // all six hidden
    std::array<bool, 21> tabs;
    std::array<bool, 16> lamps;
    bool running;
};

// Records every tick of the display while it lives.
class DisplayRecorder {
public:
    explicit DisplayRecorder(MachineFixture& m) : m_m(m) {
        krovel::krovel& w = m.window();
        m_connection = QObject::connect(w.Timer1, &platform::GameTimer::timeout, [this, &w] {
            const GameState& s = m_m.state();
            TickView v{s.curline, s.flashon, s.linepasses, true, true, {}, {}, w.Timer1->isEnabled()};
            for (int i = 1; i <= 6; ++i) {
                v.segments = v.segments && w.Lineflash[i].visible;
                v.segmentsHidden = v.segmentsHidden && !w.Lineflash[i].visible;
            }
            for (int i = 1; i <= 20; ++i) v.tabs[i] = !w.l[i]->isHidden();
            for (int c = 1; c <= 15; ++c) v.lamps[c] = !w.flasher[c]->isHidden();
            ticks.push_back(v);
        });
    }
    ~DisplayRecorder() { QObject::disconnect(m_connection); }

    // Starts the display as the settlement does.
    void start() {
        started = m_m.clock().now();
        m_m.window().Timer1->setEnabled(true);
    }
    // Lets the display run `count` more ticks.
    bool run(int count) {
        const std::size_t target = ticks.size() + std::size_t(count);
        return m_m.clock().advanceUntil([&] { return ticks.size() >= target; },
                                        std::int64_t(TickPeriod) * count + Interval);
    }
    // When tick n (from 1) began.
    std::int64_t tickTime(int n) const { return started + Interval + std::int64_t(TickPeriod) * (n - 1); }

    std::vector<TickView> ticks;
    std::int64_t started = 0;

private:
    MachineFixture& m_m;
    QMetaObject::Connection m_connection;
};

}  // namespace

class WinLinesTest : public QObject {
    Q_OBJECT
private slots:
    void linesTakeTurnsPassAfterPass() {
        MachineFixture m;
        settled(m, 20, {{3, 3}, {17, 3}});
        DisplayRecorder d(m);
        d.start();
        QVERIFY(d.run(37));
        for (int i = 0; i < 37; ++i) {
            const int block = i / 9;
            QCOMPARE(d.ticks[i].line, block % 2 == 0 ? 3 : 17);
            QCOMPARE(d.ticks[i].passes, block / 2 + 1);
        }
        QCOMPARE(m.clock().pauses(), std::vector<int>(37, TickPause));
    }

    // A tick's pause ends 150 ms after the tick began: whatever ran inside
    // its event pump (a free game brought by the feature timer) comes out of
    // it, and a tick that already took longer does not pause at all.
    void tickPauseCountsFromTheTickStart_data() {
        QTest::addColumn<int>("pausedInPump");
        QTest::addColumn<int>("tickPause");
        QTest::newRow("nothing ran") << 0 << TickPause;
        QTest::newRow("100 ms") << 100 << TickPause - 100;
        QTest::newRow("exactly the tick's pause") << TickPause << 0;
        QTest::newRow("a free game's 2000 ms") << 2000 << 0;
    }
    void tickPauseCountsFromTheTickStart() {
        QFETCH(int, pausedInPump);
        QFETCH(int, tickPause);
        MachineFixture m;
        settled(m, 20, {{3, 3}});
        DisplayRecorder d(m);
        d.start();
        m.clock().atNextDoEvents([&] { platform::pause(pausedInPump); });
        QVERIFY(d.run(1));
        QCOMPARE(m.clock().pauses(), (std::vector<int>{pausedInPump, tickPause}));
        QCOMPARE(m.clock().now(), d.tickTime(1) + std::max(pausedInPump, TickPause));
    }

    // The first line starts dark; a following line starts lit; every line
    // ends dark. Segments and winning lamps go with the phase, the tab against it.
    void blinkOfFirstAndFollowingLine() {
        MachineFixture m;
        settled(m, 20, {{3, 5}, {17, 5}});
        DisplayRecorder d(m);
        d.start();
        QVERIFY(d.run(18));
        const std::vector<int> phases = {0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 0};
        for (int i = 0; i < 18; ++i) {
            const TickView& v = d.ticks[i];
            const bool lit = phases[i] == 1;
            QCOMPARE(v.phase, phases[i]);
            QVERIFY(lit ? v.segments : v.segmentsHidden);
            QCOMPARE(v.tabs[v.line], !lit);
            for (int r = 1; r <= 5; ++r) QCOMPARE(v.lamps[lineCell(v.line, r)], lit);
        }
        // When line 17 takes over, line 3 is left dark with its tab shown.
        QVERIFY(d.ticks[9].tabs[3]);
        QVERIFY(!d.ticks[9].lamps[lineCell(3, 1)]);
    }

    void segmentsOfTheLine_data() {
        QTest::addColumn<int>("line");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<QList<QLine>>("segments");
        QTest::newRow("line 4, top row at both ends")
            << 4 << QColor(0xC0, 0x00, 0xC0)
            << QList<QLine>{{2190, 2340, 2400, 2550}, {3870, 3660, 4080, 3870}, {5700, 3660, 5500, 3870},
                            {7350, 2310, 7140, 2550}, {570, 1710, 720, 1710}, {8820, 1710, 9030, 1710}};
        QTest::newRow("line 19, bottom row at both ends")
            << 19 << QColor(0xFF, 0xFF, 0x00)
            << QList<QLine>{{2400, 1800, 2190, 4400}, {3870, 1800, 4080, 4400}, {5700, 1800, 5550, 4400},
                            {7170, 1800, 7350, 4400}, {570, 4440, 720, 4440}, {8820, 4440, 9030, 4440}};
        QTest::newRow("line 20, middle row at both ends")
            << 20 << QColor(0xC0, 0x00, 0xC0)
            << QList<QLine>{{2400, 2190, 2190, 2550}, {3870, 2190, 4080, 4040}, {5550, 4040, 5700, 2190},
                            {7170, 2190, 7350, 2550}, {570, 3090, 720, 3090}, {8820, 3090, 9030, 3090}};
    }
    void segmentsOfTheLine() {
        QFETCH(int, line);
        QFETCH(QColor, colour);
        QFETCH(QList<QLine>, segments);
        MachineFixture m;
        settled(m, 20, {{line, 3}});
        DisplayRecorder d(m);
        d.start();
        QVERIFY(d.run(2));
        const krovel::krovel& w = m.window();
        for (int i = 1; i <= 6; ++i) {
            const LineShape& shape = w.Lineflash[i];
            QCOMPARE(QLine(shape.x1, shape.y1, shape.x2, shape.y2), segments[i - 1]);
            QCOMPARE(shape.colour, colour);
            QVERIFY(shape.visible);
        }
    }

    // Line 3 crosses cells 3, 4, 9, 10, 15 (reels 1 to 5). Its cells are
    // shown beforehand: a lamp that takes no part stays shown through the
    // dark phase.
    void cellsBlinkByWinKind_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QList<int>>("blinking");  // cells
        QTest::newRow("three from reel 1") << 3 << QList<int>{3, 4, 9};
        QTest::newRow("four from reel 1") << 4 << QList<int>{3, 4, 9, 10};
        QTest::newRow("five") << 5 << QList<int>{3, 4, 9, 10, 15};
        QTest::newRow("three from reel 5") << 7 << QList<int>{9, 10, 15};
        QTest::newRow("four from reel 5") << 8 << QList<int>{4, 9, 10, 15};
        QTest::newRow("no such kind") << 6 << QList<int>{};
        QTest::newRow("none") << 0 << QList<int>{};
    }
    void cellsBlinkByWinKind() {
        QFETCH(int, kind);
        QFETCH(QList<int>, blinking);
        MachineFixture m;
        settled(m, 20, {{3, kind}});
        const QList<int> lineCells = {3, 4, 9, 10, 15};
        for (int c : lineCells) m.window().flasher[c]->show();
        DisplayRecorder d(m);
        d.start();
        QVERIFY(d.run(2));
        for (int c = 1; c <= 15; ++c) {
            const bool onLine = lineCells.contains(c);
            QCOMPARE(d.ticks[0].lamps[c], onLine && !blinking.contains(c));  // dark phase
            QCOMPARE(d.ticks[1].lamps[c], onLine);                           // lit phase
        }
    }

    void doveLampStaysShown_data() {
        QTest::addColumn<int>("dovecell");
        QTest::addColumn<bool>("doveShown");  // in the dark phase
        QTest::newRow("dove on a winning cell") << 8 << true;
        QTest::newRow("dove beside the line") << 13 << false;
        QTest::newRow("dove on the line, not in the win") << 14 << false;
    }
    void doveLampStaysShown() {
        QFETCH(int, dovecell);
        QFETCH(bool, doveShown);
        MachineFixture m;
        GameState& s = settled(m, 20, {{1, 4}});  // cells 2, 5, 8, 11 blink; 14 is on the line
        s.dovecell = static_cast<std::int16_t>(dovecell);
        DisplayRecorder d(m);
        d.start();
        QVERIFY(d.run(2));
        QCOMPARE(d.ticks[0].lamps[dovecell], doveShown);
        QCOMPARE(d.ticks[1].lamps[dovecell], doveShown || dovecell == 8);
        for (int c : {2, 5, 11}) QVERIFY(!d.ticks[0].lamps[c]);
    }

    // While the feature is on (featuretrigger exactly 2) the display arms the
    // feature timer: featuredelay x 2000 ms when no line won, featuredelay x
    // 1000 ms at the start of a pass, in place of what walk armed.
    void armsTheFeatureTimer_data() {
        QTest::addColumn<int>("featuretrigger");
        QTest::addColumn<bool>("lineWon");
        QTest::addColumn<bool>("walkArmed");  // 1000 ms, just before the display started
        QTest::addColumn<int>("interval");    // 0: the timer stays off
        QTest::addColumn<bool>("fromTick");   // counted from the display's first tick, else from walk
        QTest::newRow("trigger game, no line") << 2 << false << false << 6000 << true;
        QTest::newRow("trigger game, a line") << 2 << true << false << 3000 << true;
        QTest::newRow("free game 4-15, a line") << 2 << true << true << 3000 << true;
        QTest::newRow("free game 1-3, a line") << 4 << true << true << 1000 << false;
        QTest::newRow("base game, a line") << 0 << true << false << 0 << false;
        QTest::newRow("base game, no line") << 1 << false << false << 0 << false;
    }
    void armsTheFeatureTimer() {
        QFETCH(int, featuretrigger);
        QFETCH(bool, lineWon);
        QFETCH(bool, walkArmed);
        QFETCH(int, interval);
        QFETCH(bool, fromTick);
        MachineFixture m;
        GameState& s = lineWon ? settled(m, 20, {{5, 3}}) : settled(m, 20, {});
        krovel::krovel& w = m.window();
        s.featuretrigger = static_cast<std::int16_t>(featuretrigger);
        s.featuredelay = 3;
        const std::int64_t walkEnd = m.clock().now();
        if (walkArmed) w.Timerfeature->arm(1000);
        DisplayRecorder d(m);
        d.start();
        QVERIFY(d.run(1));

        QCOMPARE(w.Timer1->isEnabled(), lineWon);
        QCOMPARE(w.Timerfeature->isEnabled(), interval != 0);
        if (interval == 0) return;
        QCOMPARE(w.Timerfeature->interval(), interval);
        QCOMPARE(m.clock().dueTime(*w.Timerfeature), (fromTick ? d.tickTime(1) : walkEnd) + interval);
        if (!lineWon) {  // the tick ends at once: nothing drawn, no pause
            QVERIFY(m.clock().pauses().empty());
            QVERIFY(d.ticks[0].segmentsHidden);
        }
    }

    // A single winning line begins a pass every nine ticks (1.8 s), sooner
    // than the 2 s the timer was armed with: the armings with the same
    // interval do not postpone the next free game.
    void laterPassesDoNotPostponeTheFeature() {
        MachineFixture m;
        GameState& s = settled(m, 20, {{2, 5}});
        krovel::krovel& w = m.window();
        s.featuretrigger = 2;
        s.featuredelay = 2;
        DisplayRecorder d(m);
        d.start();
        QVERIFY(d.run(1));
        const std::int64_t due = d.tickTime(1) + 2000;
        QCOMPARE(m.clock().dueTime(*w.Timerfeature), due);
        QVERIFY(d.run(9));
        QVERIFY(d.tickTime(10) < due);
        QCOMPARE(d.ticks[9].passes, 2);
        QCOMPARE(w.Timerfeature->interval(), 2000);
        QCOMPARE(m.clock().dueTime(*w.Timerfeature), due);
    }

    void loweredLinesLeaveOnlyLinesBelow() {
        MachineFixture m;
        GameState& s = settled(m, 20, {{3, 3}, {17, 3}});
        DisplayRecorder d(m);
        d.start();
        QVERIFY(d.run(12));
        QCOMPARE(d.ticks.back().line, 17);
        s.lines = 15;
        QVERIFY(d.run(20));
        for (std::size_t i = 12; i < d.ticks.size(); ++i) QCOMPARE(d.ticks[i].line, 3);
        QCOMPARE(d.ticks[12].passes, 2);
        QCOMPARE(d.ticks[12].phase, 0);  // line 17 was left lit: the blink goes on
        QCOMPARE(d.ticks[21].passes, 3);
    }

    void noLineLeftStopsWithTheDrawingAsItWas() {
        MachineFixture m;
        GameState& s = settled(m, 20, {{17, 5}});
        krovel::krovel& w = m.window();
        DisplayRecorder d(m);
        d.start();
        QVERIFY(d.run(4));
        const auto segments = w.Lineflash;
        const TickView last = d.ticks.back();
        QCOMPARE(last.phase, 1);
        m.clock().clearLog();
        s.lines = 15;
        QVERIFY(d.run(1));
        QVERIFY(!w.Timer1->isEnabled());
        QVERIFY(m.clock().pauses().empty());
        QCOMPARE(m.clock().doEventsCount(), 0);
        for (int i = 1; i <= 6; ++i) {
            QCOMPARE(QLine(w.Lineflash[i].x1, w.Lineflash[i].y1, w.Lineflash[i].x2, w.Lineflash[i].y2),
                     QLine(segments[i].x1, segments[i].y1, segments[i].x2, segments[i].y2));
            QCOMPARE(w.Lineflash[i].visible, segments[i].visible);
        }
        QCOMPARE(d.ticks.back().tabs, last.tabs);
        QCOMPARE(d.ticks.back().lamps, last.lamps);
    }

    // A curline that no loop left within 1..lines is brought back, and a line
    // count above the machine's twenty reads no line past 20.
    void outOfRangeCountersComeBack_data() {
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("curline");
        QTest::newRow("curline 0") << 20 << 0;
        QTest::newRow("curline negative") << 20 << -7;
        QTest::newRow("curline far past") << 20 << 32767;
        QTest::newRow("lines above 20") << 25 << 26;
        QTest::newRow("lines above 20, curline within") << 25 << 23;
    }
    void outOfRangeCountersComeBack() {
        QFETCH(int, lines);
        QFETCH(int, curline);
        MachineFixture m;
        GameState& s = settled(m, lines, {{9, 3}, {20, 3}});
        s.curline = static_cast<std::int16_t>(curline);
        DisplayRecorder d(m);
        d.start();
        QVERIFY(d.run(19));
        QCOMPARE(d.ticks[0].line, 9);
        QCOMPARE(d.ticks[0].passes, 1);
        QCOMPARE(d.ticks[9].line, 20);
        QCOMPARE(d.ticks[18].line, 9);
        QCOMPARE(d.ticks[18].passes, 2);
    }

    void passCountStartsAgainPastItsRange() {
        MachineFixture m;
        GameState& s = settled(m, 20, {{1, 3}});
        s.linepasses = 32767;
        DisplayRecorder d(m);
        d.start();
        QVERIFY(d.run(10));
        QCOMPARE(d.ticks[0].passes, 0);
        QCOMPARE(d.ticks[9].passes, 1);
        QCOMPARE(d.ticks[9].line, 1);
    }

    // What the player sees after a real game that won on line 1 (K on
    // reels 1 to 3 in the middle row): the line in its colour in the gaps
    // between the reel windows and beside them, under the reels; the tab and
    // the winning cells blink against it. KROVEL_GRAB=<prefix> keeps both
    // phases as <prefix>-lit.png and <prefix>-dark.png.
    void lineSeenOnTheScreen() {
        MachineFixture m;
        m.start();
        GameState& s = m.state();
        krovel::krovel& w = m.window();
        s.bank = 1000;
        DisplayRecorder d(m);
        m.playWithStops(1, {0, 2, 2, 21, 1, 1});
        QCOMPARE(s.winline[1], 1);
        QCOMPARE(s.wintype[1], 3);
        QVERIFY(w.Timer1->isEnabled());
        QVERIFY(d.run(2));
        QCOMPARE(d.ticks[1].line, 1);
        const QImage lit = w.centralWidget()->grab().toImage();
        const QPixmap litWindow = w.grab();
        QVERIFY(d.run(1));
        const QImage dark = w.centralWidget()->grab().toImage();
        if (qEnvironmentVariableIsSet("KROVEL_GRAB")) {
            const QString prefix = qEnvironmentVariable("KROVEL_GRAB");
            litWindow.save(prefix + QStringLiteral("-lit.png"));
            w.grab().save(prefix + QStringLiteral("-dark.png"));
        }

        const QColor cyan(0x00, 0xFF, 0xFF);
        const int y = platform::px(3090);
        for (int x : {645, 2370, 3990, 5610, 7230, 8925}) {  // stubs and gaps
            QCOMPARE(lit.pixelColor(platform::px(x), y), cyan);
            QVERIFY(dark.pixelColor(platform::px(x), y) != cyan);
        }
        QVERIFY(lit.pixelColor(platform::px(1500), y) != cyan);  // reel 1's window covers the line
        // The tab of line 1 at Left 120, Top 3010: hidden when lit, shown when dark.
        const QPoint tab(platform::px(120 + 225), platform::px(3010 + 225));
        QVERIFY(lit.pixelColor(tab) != dark.pixelColor(tab));
        // The winning K in cell 2 (middle of reel 1) is blanked when lit.
        const QPoint cell(platform::px(810 + 750), platform::px(780 + 1500 + 750));
        QVERIFY(lit.pixelColor(cell) != dark.pixelColor(cell));
        QVERIFY(d.ticks[1].lamps[2] && !d.ticks[2].lamps[2]);
    }
};

QTEST_MAIN(WinLinesTest)
#include "win_lines_test.moc"
