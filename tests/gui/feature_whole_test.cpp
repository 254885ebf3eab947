// Whole free-game features played through the real buttons on fixed trigger
// stops: the wins of the fifteen free games, the feature-trigger count they
// leave, the pauses between them, the payment at the end, the exit in the
// middle of a feature, and the menus that rest while the free games run.

#include <QtTest>
#include <vector>

#include "players/player_record.h"
#include "support/machine_fixture.h"
#include "support/player_records.h"

using namespace krovel;
using krovel::testing::MachineFixture;

namespace {

using Wins = std::array<int, 16>;  // by free game 1..15

// Line buttons by lines played, play buttons by bet per line.
int waysButton(int lines) { return lines == 1 ? 1 : lines / 5 + 1; }
int playButton(int bet) {
    constexpr std::array<int, 7> bets = {0, 1, 2, 3, 5, 10, 20};
    for (int i = 1; i <= 6; ++i)
        if (bets[i] == bet) return i;
    return 0;
}

// A player who has wagered so much that the payback regulation lets every
// trigger through; the statistics hold bank - invested == won - wagered.
const PlayerRecord Player = krovel::testing::playerRecord(QString(), 5000, 1000000, 600000, 10000, 410000);

bool statisticsBalance(const GameState& s) {
    return std::int64_t{s.bank} - s.totalInvested == std::int64_t{s.totalWon} - s.totalWagered;
}

// What each tick of the feature timer did and when; and when the winning-line
// display ticked. Ticks are seen before and after their handler runs.
class FeatureWatch {
public:
    struct Tick {
        std::int64_t scheduled = 0;  // when the timer was due by its last arming
        std::int64_t start = 0;
        std::int64_t end = 0;
        int dovecell = 0;  // after the tick: the free game played, 0 at the end
        int lastwin = 0;
        int featuretrigger = 0;
        int featuredelay = 0;
        int wintype1 = 0;  // win kind of line 1 when it paid, else 0
    };

    explicit FeatureWatch(MachineFixture& m) : m_m(m) {
        krovel::krovel& w = m.window();
        around(w.Timerfeature, &krovel::krovel::Timerfeature_Timer, [this] { beforeFeatureTick(); },
               [this] { afterFeatureTick(); });
        around(w.Timer1, &krovel::krovel::Timer1_Timer, [this] { timer1Starts.push_back(now()); },
               [this] { m_due = m_m.clock().dueTime(*m_m.window().Timerfeature); });
    }

    std::vector<Tick> ticks;  // ticks[0] is free game 1
    std::vector<std::int64_t> timer1Starts;

    // The first tick of the winning-line display at or after `t`.
    std::int64_t firstTimer1TickFrom(std::int64_t t) const {
        for (std::int64_t start : timer1Starts)
            if (start >= t) return start;
        return -1;
    }

private:
    std::int64_t now() const { return m_m.clock().now(); }

    // Runs `before` and `after` around the window's own handler of `timer`.
    void around(platform::GameTimer* timer, void (krovel::krovel::*handler)(), std::function<void()> before,
                std::function<void()> after) {
        krovel::krovel* w = &m_m.window();
        QObject::disconnect(timer, &platform::GameTimer::timeout, w, nullptr);
        QObject::connect(timer, &platform::GameTimer::timeout, w, before);
        QObject::connect(timer, &platform::GameTimer::timeout, w, handler);
        QObject::connect(timer, &platform::GameTimer::timeout, w, after);
    }

    void beforeFeatureTick() {
        Tick t;
        t.scheduled = m_due;
        t.start = now();
        ticks.push_back(t);
    }
    void afterFeatureTick() {
        const GameState& s = m_m.state();
        Tick& t = ticks.back();
        t.end = now();
        t.dovecell = s.dovecell;
        t.lastwin = s.lastwin;
        t.featuretrigger = s.featuretrigger;
        t.featuredelay = s.featuredelay;
        t.wintype1 = s.winline[1] != 0 ? s.wintype[1] : 0;
        m_due = m_m.clock().dueTime(*m_m.window().Timerfeature);
    }

    MachineFixture& m_m;
    std::int64_t m_due = -1;
};

struct Trigger {
    std::array<int, 6> stops;
    int lines;
    int bet;
};

// A machine with the player above, on `lines` lines.
void startMachine(MachineFixture& m, int lines) {
    QString error;
    QVERIFY2(SavePlayerRecord(QStringLiteral("zozazi1.vov"), Player, &error), qPrintable(error));
    m.start();
    m.window().ways[waysButton(lines)]->press();
}

// Plays the trigger game; the feature then waits for its first tick.
void playTrigger(MachineFixture& m, const Trigger& t) {
    m.playWithStops(playButton(t.bet), t.stops);
    QCOMPARE(m.state().featuretrigger, 2);
    QCOMPARE(m.state().dovecell, 0);
    QVERIFY(!m.window().play[1]->isEnabled());
}

// A machine that has just played the trigger game.
void startFeature(MachineFixture& m, const Trigger& t) {
    startMachine(m, t.lines);
    playTrigger(m, t);
}

bool featureOver(MachineFixture& m) { return m.state().dovecell == 0 && m.window().play[1]->isEnabled(); }

void runToEnd(MachineFixture& m) { QVERIFY(m.clock().advanceUntil([&] { return featureOver(m); }, 400000, 100)); }

// Advances until free game `n` has been played and its pause has begun.
void runUntilAfterFreeGame(MachineFixture& m, int n) {
    QVERIFY(m.clock().advanceUntil(
        [&] { return m.state().dovecell == n && !m.window().Timerfeature->isTicking(); }, 200000, 10));
}

PlayerRecord savedRecord(MachineFixture& m) {
    PlayerRecord r;
    QString error;
    if (!LoadPlayerRecord(m.filePath("zozazi1.vov"), r, &error)) qWarning() << error;
    return r;
}

// Line 1 crosses the middle rows. Stops 20, 3, 2, 1, 1 show the snow globe on
// reel 1 and Q on reels 2 and 3 of line 1, HG on reel 4 and the dove-marked
// wand on reel 5.
constexpr Trigger LineOneExample{{0, 20, 3, 2, 1, 1}, 1, 1};

}  // namespace

Q_DECLARE_METATYPE(Trigger)
Q_DECLARE_METATYPE(Wins)

class FeatureWholeTest : public QObject {
    Q_OBJECT
private slots:
    void freeGamesPay_data() {
        QTest::addColumn<Trigger>("trigger");
        QTest::addColumn<int>("triggerWin");
        QTest::addColumn<Wins>("wins");
        QTest::addColumn<int>("game");  // a free game whose line 1 is checked
        QTest::addColumn<int>("wintype1");
        // Q's three of a kind with the dove on reels 1, 2, 3; four with the dove
        // on reel 4; nothing with the dove on reel 5, nor off line 1.
        QTest::newRow("line 1, Q from the globe") << LineOneExample << 5
                                                  << Wins{0, 0, 5, 0, 0, 5, 0, 0, 5, 0, 0, 15, 0, 0, 0, 0} << 11 << 4;
        QTest::newRow("line 1, Q at 2 a line") << Trigger{{0, 20, 3, 2, 1, 1}, 1, 2} << 10
                                               << Wins{0, 0, 10, 0, 0, 10, 0, 0, 10, 0, 0, 30, 0, 0, 0, 0} << 2 << 3;
        // Globe at the bottom of reel 1; wand in the middle of reels 1, 3 and 5:
        // with the dove in cell 5 the wand's tally is 141.5.
        QTest::newRow("free game 5, wand") << Trigger{{0, 19, 3, 3, 1, 1}, 1, 1} << 0
                                           << Wins{0, 0, 0, 0, 0, 5, 0, 0, 0, 0, 0, 5, 0, 0, 0, 0} << 5 << 3;
        // Globe, J on reel 2, K on reels 4 and 5 of line 1: with the dove in
        // cell 8 K pays three from reel 5 and J three from reel 1.
        QTest::newRow("free game 8, K and J") << Trigger{{0, 20, 5, 1, 3, 2}, 1, 5} << 0
                                              << Wins{0, 0, 0, 0, 0, 10, 0, 0, 50, 0, 0, 0, 0, 0, 0, 0} << 8 << 3;
        // Globe at the bottom of reel 1, crystal balls at the bottom of reels 3
        // and 4: with the dove in cell 4 line 3 pays four crystal balls.
        QTest::newRow("globe counts from free game 4")
            << Trigger{{0, 19, 1, 5, 19, 1}, 5, 1} << 0 << Wins{0, 0, 0, 0, 35, 10, 0, 5, 5, 5, 0, 0, 0, 0, 0, 10}
            << 4 << 0;
        QTest::newRow("nothing won") << Trigger{{0, 19, 2, 1, 1, 1}, 1, 1} << 0 << Wins{} << 1 << 0;
    }
    void freeGamesPay() {
        QFETCH(Trigger, trigger);
        QFETCH(int, triggerWin);
        QFETCH(Wins, wins);
        QFETCH(int, game);
        QFETCH(int, wintype1);
        MachineFixture m;
        startMachine(m, trigger.lines);
        krovel::krovel& w = m.window();
        GameState& s = m.state();
        FeatureWatch watch(m);
        playTrigger(m, trigger);
        const int bet = trigger.lines * trigger.bet;
        QCOMPARE(s.featurewin, triggerWin);
        QCOMPARE(s.bank, Player.bank - bet);
        QCOMPARE(s.totalWon, Player.totalWon + triggerWin);

        m.sounds.clear();
        runToEnd(m);

        QCOMPARE(int(watch.ticks.size()), 16);
        int freeGamesWin = 0;
        for (int n = 1; n <= 15; ++n) {
            const FeatureWatch::Tick& t = watch.ticks[n - 1];
            QCOMPARE(t.dovecell, n);
            QCOMPARE(t.lastwin, wins[n]);
            QCOMPARE(t.featuretrigger, n <= 3 ? 2 + n : 2);
            freeGamesWin += wins[n];
        }
        QCOMPARE(watch.ticks[game - 1].wintype1, wintype1);

        // The end pays the whole feature into the credit, only the free games
        // into totalWon, and offers the total to the gamble.
        const int total = triggerWin + freeGamesWin;
        QCOMPARE(s.featurewin, total);
        QCOMPARE(s.featuretotal, total);
        QCOMPARE(s.bank, Player.bank - bet + total);
        QCOMPARE(s.totalWon, Player.totalWon + total);
        QCOMPARE(s.totalWagered, Player.totalWagered + bet);
        QVERIFY(statisticsBalance(s));
        QCOMPARE(w.PANELBANK->text(), QString::number(s.bank));
        QCOMPARE(s.featuretrigger, 2);
        QCOMPARE(s.doveframe, 0);
        QVERIFY(w.doublebutton->isEnabled());
        QVERIFY(w.KeyPreview);
        for (int i = 1; i <= 6; ++i) QVERIFY(w.play[i]->isEnabled());
        for (int i = 1; i <= 5; ++i) QVERIFY(w.ways[i]->isEnabled());
        QVERIFY(w.COINSIN->isEnabled());
        for (auto* t : {w.Timerfeature, w.Timer4, w.Timer1, w.Timer2}) QVERIFY(!t->isEnabled());
        for (int c = 1; c <= 15; ++c) QVERIFY(w.flasher[c]->isHidden());
        QVERIFY(!m.sounds.requests().empty());
        QCOMPARE(m.sounds.requests().back().wave, w.wav104.constData());
        QVERIFY(!m.sounds.requests().back().loop);

        // Nothing more happens until the next click; a new game starts afresh.
        m.clock().advance(30000);
        QCOMPARE(int(watch.ticks.size()), 16);
        QCOMPARE(s.bank, Player.bank - bet + total);
    }

    // The pause before each free game: after a game without a win 2000 ms from
    // the end of the game; after a win in free games 1 to 3 featuredelay x
    // 500 ms from the end of the game; after a win in free games 4 to 15
    // featuredelay x 1000 ms from the first tick of the winning-line display,
    // which replaces the pause the game armed.
    void pausesBetweenFreeGames() {
        MachineFixture m;
        startMachine(m, 20);
        FeatureWatch watch(m);
        playTrigger(m, Trigger{{0, 20, 3, 2, 1, 1}, 20, 1});
        runToEnd(m);
        QCOMPARE(int(watch.ticks.size()), 16);

        // The trigger game won 5 on a line: the display's first tick arms the
        // first free game at featuredelay (1) x 1000 ms.
        QCOMPARE(watch.ticks[0].scheduled - watch.timer1Starts.front(), 1000);

        bool sawNoWin = false, sawEarlyWin = false, sawLateWin = false;
        for (int n = 1; n <= 15; ++n) {
            const FeatureWatch::Tick& game = watch.ticks[n - 1];
            const FeatureWatch::Tick& next = watch.ticks[n];
            QVERIFY(next.start >= next.scheduled);
            QVERIFY2(next.start - next.scheduled < 250, "a tick comes late only by a display tick's pause");
            if (game.lastwin == 0) {
                QCOMPARE(game.featuredelay, 2);
                QCOMPARE(next.scheduled - game.end, 2000);
                sawNoWin = true;
            } else if (n <= 3) {
                QCOMPARE(next.scheduled - game.end, game.featuredelay * 500);
                sawEarlyWin = true;
            } else {
                const std::int64_t display = watch.firstTimer1TickFrom(game.end);
                QVERIFY(display > game.end);
                QCOMPARE(next.scheduled - display, game.featuredelay * 1000);
                sawLateWin = true;
            }
        }
        QVERIFY(sawNoWin && sawEarlyWin && sawLateWin);
        QCOMPARE(watch.ticks[3].featuredelay, 4);  // free game 4 won 20
    }

    // A trigger game without a winning line: its display stops at its first
    // tick and arms the first free game at featuredelay (1) x 2000 ms.
    void firstFreeGameAfterTriggerWithoutLine() {
        MachineFixture m;
        startMachine(m, 1);
        FeatureWatch watch(m);
        playTrigger(m, Trigger{{0, 19, 3, 3, 1, 1}, 1, 1});
        QCOMPARE(m.state().lastwin, 0);
        QCOMPARE(m.state().featuredelay, 1);
        runUntilAfterFreeGame(m, 1);
        QCOMPARE(int(watch.ticks.size()), 1);
        QCOMPARE(watch.timer1Starts.size(), std::size_t(1));
        QCOMPARE(watch.ticks[0].scheduled - watch.timer1Starts.front(), 2000);
        QCOMPARE(watch.ticks[0].start, watch.ticks[0].scheduled);
    }

    // Closing the machine before the feature has paid: the exit pays the whole
    // feature, the free games not yet played included, once, and saves it.
    void exitDuringFeature_data() {
        QTest::addColumn<int>("afterFreeGame");  // -1: inside the trigger game's reel stop
        QTest::addColumn<bool>("insideFreeGame");
        QTest::newRow("trigger game still stopping its reels") << -1 << false;
        QTest::newRow("before the first free game") << 0 << false;
        QTest::newRow("between free games 5 and 6") << 5 << false;
        QTest::newRow("inside free game 6, before its evaluation") << 5 << true;
        QTest::newRow("before the last tick") << 15 << false;
    }
    void exitDuringFeature() {
        QFETCH(int, afterFreeGame);
        QFETCH(bool, insideFreeGame);
        const Trigger trigger{{0, 20, 3, 2, 1, 1}, 20, 1};
        constexpr int TriggerWin = 5, FreeGamesWin = 149;
        MachineFixture m;
        startMachine(m, trigger.lines);
        krovel::krovel& w = m.window();
        GameState& s = m.state();
        if (afterFreeGame < 0) {
            // The first event pump is the game's reset, before the draw; the
            // next is the reel stop's, after the booking.
            m.clock().atNextDoEvents([&] { m.clock().atNextDoEvents([&] { w.mnuexit_Click(); }); });
            m.playWithStops(1, trigger.stops);
            QVERIFY(m.programEnded);
            QCOMPARE(s.featuretrigger, 2);
        } else {
            playTrigger(m, trigger);
            if (afterFreeGame > 0) runUntilAfterFreeGame(m, afterFreeGame);
            if (insideFreeGame) {
                // The menu command arrives in the event pump at the start of the
                // next free game; earlier pumps (the display's) pass it on.
                std::function<void()> exitInFreeGame = [&] {
                    if (w.Timerfeature->isTicking())
                        w.mnuexit_Click();
                    else
                        m.clock().atNextDoEvents(exitInFreeGame);
                };
                m.clock().atNextDoEvents(exitInFreeGame);
                QVERIFY(m.clock().advanceUntil([&] { return m.programEnded; }, 20000, 10));
                QCOMPARE(s.dovecell, afterFreeGame + 1);
            } else {
                w.mnuexit_Click();
            }
        }
        QVERIFY(m.programEnded);
        const PlayerRecord saved = savedRecord(m);
        const int bet = trigger.lines * trigger.bet;
        QCOMPARE(saved.bank, Player.bank - bet + TriggerWin + FreeGamesWin);
        QCOMPARE(saved.totalWon, Player.totalWon + TriggerWin + FreeGamesWin);
        QCOMPARE(saved.totalWagered, Player.totalWagered + bet);
        QCOMPARE(saved.gamesPlayed, Player.gamesPlayed + 1);
        QCOMPARE(std::int64_t{saved.bank} - saved.totalInvested,
                 std::int64_t{saved.totalWon} - saved.totalWagered);
        QVERIFY(m.messages.empty());
    }

    // After the end, and with the feature total at stake in the gamble, the
    // exit has no feature left to pay.
    void exitAfterFeaturePaysNothingMore_data() {
        QTest::addColumn<bool>("gambling");
        QTest::newRow("idle after the feature") << false;
        QTest::newRow("gambling the feature total") << true;
    }
    void exitAfterFeaturePaysNothingMore() {
        QFETCH(bool, gambling);
        MachineFixture m;
        startFeature(m, LineOneExample);
        krovel::krovel& w = m.window();
        GameState& s = m.state();
        runToEnd(m);
        QCOMPARE(s.featuretrigger, 2);
        const std::int32_t bank = s.bank, totalWon = s.totalWon;
        if (gambling) {
            w.doublebutton->press();
            QVERIFY(!w.pandouble->isHidden());
            QCOMPARE(s.atrisk, 35);
            QCOMPARE(s.bank, bank - 35);  // the gamble's exit pays the stake back
        }
        w.mnuexit_Click();
        QVERIFY(m.programEnded);
        const PlayerRecord saved = savedRecord(m);
        QCOMPARE(saved.bank, bank);
        QCOMPARE(saved.totalWon, totalWon);
    }

    // While a free game is under way or waits for the next, the menu commands
    // Options, Paytable, About, Quick Credit and Collect do nothing.
    void menusRestDuringFreeGames_data() {
        QTest::addColumn<QString>("command");
        for (const char* c : {"Options", "Paytable", "About", "Quick Credit", "Collect"}) QTest::newRow(c) << c;
    }
    void menusRestDuringFreeGames() {
        QFETCH(QString, command);
        MachineFixture m;
        startFeature(m, LineOneExample);
        krovel::krovel& w = m.window();
        GameState& s = m.state();
        runUntilAfterFreeGame(m, 3);
        QAction* action = nullptr;
        for (QAction* a : {w.mnuplayer, w.mnuptble, w.mnuabout, w.mnuquickcredit, w.mnuzerocredit})
            if (a->text().remove(QLatin1Char('&')).startsWith(command, Qt::CaseInsensitive)) action = a;
        QVERIFY(action);

        const std::int32_t bank = s.bank, invested = s.totalInvested;
        const auto sounds = m.sounds.requests().size();
        const auto topLevels = QApplication::topLevelWidgets();
        action->trigger();
        QVERIFY(w.isVisible());
        QCOMPARE(s.bank, bank);
        QCOMPARE(s.totalInvested, invested);
        QCOMPARE(m.sounds.requests().size(), sounds);  // not even the music stops
        QVERIFY(m.messages.empty());
        for (QWidget* t : QApplication::topLevelWidgets())
            if (t != &w && !topLevels.contains(t)) QVERIFY2(!t->isVisible(), qPrintable(t->objectName()));
        for (QWidget* t : topLevels)
            if (t != &w) QVERIFY(!t->isVisible());

        // The feature goes on and pays as usual.
        runToEnd(m);
        QCOMPARE(s.featuretotal, 30 + 5);
    }
};

QTEST_MAIN(FeatureWholeTest)
#include "feature_whole_test.moc"
