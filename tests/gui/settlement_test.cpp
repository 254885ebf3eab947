// The settlement of base games played through the play buttons: booking and
// meters, the hand-over of wins and of the feature trigger, the regulation's
// void, and the exit from inside a running game.

#include <QtTest>
#include <functional>

#include "machine/engine/core/game_replay.h"
#include "platform/sound.h"
#include "players/player_record.h"
#include "support/known_stops.h"
#include "support/machine_fixture.h"

using krovel::testing::MachineFixture;
using krovel::testing::Stops;
using krovel::testing::NoWin;
using krovel::testing::FiftyOnOneLine;
using krovel::testing::TwoWizards;
using krovel::testing::TriggerWithoutWin;
using krovel::testing::TriggerWinning22;

namespace {


// Stops and what they give on 20 lines at 1 credit per line, unless said.

bool soundIs(const platform::SoundRequest& r, const QByteArray& wave, bool loop = false) {
    return r.wave == wave.constData() && r.loop == loop;
}

// Runs fn inside the n-th event pump from now (1 = the next).
void atPump(MachineFixture& f, int n, std::function<void()> fn) {
    if (n <= 1) {
        f.clock().atNextDoEvents(std::move(fn));
        return;
    }
    f.clock().atNextDoEvents([&f, n, fn = std::move(fn)]() mutable { atPump(f, n - 1, std::move(fn)); });
}

PlayerRecord savedRecord(MachineFixture& f) {
    PlayerRecord record;
    QString error;
    if (!LoadPlayerRecord(f.filePath(QStringLiteral("zozazi1.vov")), record, &error)) qWarning() << error;
    return record;
}

// A player whose payback lets the feature through.
void experiencedPlayer(krovel::GameState& s, std::int32_t bank) {
    s.bank = bank;
    s.totalWagered = 1000000;
    s.totalWon = 900000;
    s.gamesPlayed = 50000;
}

}  // namespace

class SettlementTest : public QObject {
    Q_OBJECT
private slots:
    void bookingShowsTheCreditLessTheBetThenPaysTheWin() {
        MachineFixture f;
        f.start();
        auto& w = f.window();
        auto& s = f.state();
        experiencedPlayer(s, 1000);
        QString creditDuringReelStop, lastBetDuringReelStop;
        atPump(f, 2, [&] {
            creditDuringReelStop = w.PANELBANK->text();
            lastBetDuringReelStop = w.LABLAST->text() + w.lbllast->text();
        });
        f.playWithStops(1, FiftyOnOneLine);

        QCOMPARE(creditDuringReelStop, QStringLiteral("980"));
        QCOMPARE(lastBetDuringReelStop, QStringLiteral("20$ 0.2"));
        QCOMPARE(s.lastwin, 50);
        QCOMPARE(s.bank, 1030);
        QCOMPARE(w.PANELBANK->text(), QStringLiteral("1030"));
        QCOMPARE(w.Lblcredit->text(), QStringLiteral("$ 10.3"));
        QCOMPARE(w.LABWIN->text(), QStringLiteral("50"));
        QCOMPARE(s.totalWon, 900050);
        QCOMPARE(s.curline, std::int16_t{21});
        QCOMPARE(std::count_if(s.winline.begin(), s.winline.end(), [](auto v) { return v != 0; }), 1L);
        QVERIFY(!s.baseWinPending);
    }

    void statisticsBookedOncePerGame() {
        MachineFixture f;
        f.start();
        auto& s = f.state();
        experiencedPlayer(s, 1000);
        f.window().ways[2]->press();  // 5 lines
        f.clock().clearLog();
        f.playWithStops(2, TwoWizards);  // 2 per line: 10 bet, 10 won

        QCOMPARE(s.totalWon, 900010);
        QCOMPARE(s.totalWagered, 1000010);
        QCOMPARE(s.gamesPlayed, 50001);
        QCOMPARE(s.bank, 1000);
        QCOMPARE(f.window().LABLAST->text(), QStringLiteral("10"));
        QCOMPARE(f.window().lbllast->text(), QStringLiteral("$ 0.1"));
        QCOMPARE(f.clock().pauses().front(), 100);  // after the bet left the credit
    }

    void noWin() {
        MachineFixture f;
        f.start();
        auto& w = f.window();
        auto& s = f.state();
        experiencedPlayer(s, 100);
        s.countstep = 5;
        f.playWithStops(1, NoWin);
        QCOMPARE(s.bank, 80);
        QCOMPARE(w.LABWIN->text(), QStringLiteral("No Win"));
        QCOMPARE(w.lblwin->text(), QStringLiteral(" "));
        QCOMPARE(s.countstep, std::int16_t{0});
        QCOMPARE(s.featuredelay, 1);
        QVERIFY(!w.doublebutton->isEnabled());
        QVERIFY(!w.Timerwincounter->isEnabled());
        QVERIFY(!w.Timer1->isEnabled());
    }

    // Two wizards on 1 line at 1 credit pay 1 credit, on 5 lines 5 credits.
    void twoWizards_data() {
        QTest::addColumn<int>("waysButton");
        QTest::addColumn<int>("win");
        QTest::newRow("1 line: 1 credit") << 1 << 1;
        QTest::newRow("5 lines: 5 credits") << 2 << 5;
    }
    void twoWizards() {
        QFETCH(int, waysButton);
        QFETCH(int, win);
        MachineFixture f;
        f.start();
        auto& w = f.window();
        auto& s = f.state();
        experiencedPlayer(s, 100);
        w.ways[waysButton]->press();
        f.sounds.clear();
        f.playWithStops(1, TwoWizards);

        QCOMPARE(s.lastwin, win);
        QCOMPARE(s.bank, 100);
        QCOMPARE(w.LABWIN->text(), QString::number(win));
        QVERIFY(soundIs(f.sounds.requests().back(), w.wav101));
        QCOMPARE(s.featuredelay, 1);
        QVERIFY(w.doublebutton->isEnabled());
        QVERIFY(w.Timerwincounter->isEnabled());
        QCOMPARE(w.Timer1->isEnabled(), win > 1);
        QCOMPARE(w.Timer2->isEnabled(), win > 1);
        QCOMPARE(s.scattercell[1], std::int16_t{1});
        for (int i = 1; i <= 6; ++i) QVERIFY(w.play[i]->isEnabled());  // the play click unlocks
    }

    void featureTrigger_data() {
        QTest::addColumn<Stops>("stops");
        QTest::addColumn<int>("win");
        QTest::addColumn<int>("winSound");
        QTest::addColumn<int>("featuredelay");
        QTest::newRow("without win") << TriggerWithoutWin << 0 << 0 << 1;
        QTest::newRow("with a win of 22") << TriggerWinning22 << 22 << 103 << 4;
    }
    void featureTrigger() {
        QFETCH(Stops, stops);
        QFETCH(int, win);
        QFETCH(int, winSound);
        QFETCH(int, featuredelay);
        MachineFixture f;
        f.start();
        auto& w = f.window();
        auto& s = f.state();
        experiencedPlayer(s, 1000);
        f.sounds.clear();
        f.clock().clearLog();
        // What the game hands over, seen in the play click's own event pump
        // before the timers it started have ticked: reset, reel stop, the two
        // fanfares, then the play click.
        struct {
            std::int16_t countstep, scatters;
            std::int32_t featurewin, featuredelay;
            bool lines, countUp, gamble, pending;
            std::vector<int> pauses;
        } handedOver{};
        atPump(f, 5, [&] {
            handedOver = {s.countstep,       s.scatters,
                          s.featurewin,      s.featuredelay,
                          w.Timer1->isEnabled(), w.Timerwincounter->isEnabled(),
                          w.doublebutton->isEnabled(), s.baseWinPending,
                          f.clock().pauses()};
        });

        f.playWithStops(1, stops);

        QCOMPARE(s.featuretrigger, std::int16_t{2});
        QCOMPARE(s.lastwin, win);
        QCOMPARE(s.bank, 980);  // the bet is taken, the win waits for the feature's end
        QCOMPARE(w.PANELBANK->text(), QStringLiteral("980"));
        QCOMPARE(handedOver.featurewin, win);
        QCOMPARE(handedOver.countstep, std::int16_t{1});
        QCOMPARE(handedOver.scatters, std::int16_t{0});
        QCOMPARE(handedOver.featuredelay, featuredelay);
        QVERIFY(handedOver.lines);
        QVERIFY(handedOver.countUp);
        QVERIFY(!handedOver.gamble);
        QVERIFY(!handedOver.pending);
        QVERIFY(!w.doublebutton->isEnabled());
        QCOMPARE(w.Timerwincounter->interval(), 1);

        // Five clicks, the fanfare twice, the win sound, then the music, looping.
        const auto& log = f.sounds.requests();
        std::vector<const char*> expected{nullptr};
        for (int i = 0; i < 5; ++i) expected.push_back(w.wav114.constData());
        expected.push_back(w.wav112.constData());
        expected.push_back(w.wav112.constData());
        if (winSound) expected.push_back(w.wave(winSound).constData());
        expected.push_back(w.wav116.constData());
        std::vector<const char*> asked;
        for (const auto& r : log) asked.push_back(r.wave);
        QCOMPARE(asked, expected);
        QVERIFY(log.back().loop);
        const auto& pauses = handedOver.pauses;
        QCOMPARE((std::vector<int>(pauses.end() - 3, pauses.end())), (std::vector<int>{500, 500, 3000}));
    }

    // A new player's trigger game is voided: the payback is far above 98.
    // Its booking is taken back exactly and only the replacement counts.
    void voidedTriggerGameRestoresEverything() {
        MachineFixture f;
        f.start();
        auto& w = f.window();
        auto& s = f.state();
        s.bank = 1000;
        s.totalInvested = 1000;
        atPump(f, 2, [&] { w.setForcedStops(FiftyOnOneLine); });  // the replacement's own reset
        f.sounds.clear();
        f.clock().clearLog();

        f.playWithStops(1, TriggerWinning22);

        QCOMPARE(s.featuretrigger, std::int16_t{0});
        QCOMPARE(s.gamesPlayed, 1);
        QCOMPARE(s.totalWagered, 20);
        QCOMPARE(s.totalWon, 50);
        QCOMPARE(s.bank, 1030);
        QCOMPARE(s.totalInvested, 1000);
        QCOMPARE(s.featurewin, 0);
        for (int r = 1; r <= 5; ++r) QCOMPARE(int{s.stop[r]}, FiftyOnOneLine[r]);
        QCOMPARE(std::count(f.clock().pauses().begin(), f.clock().pauses().end(), 100), 2L);
        QCOMPARE(f.sounds.requests().size(), size_t{7});  // stop, five clicks, the win: nothing of the void
        QVERIFY(w.play[1]->isEnabled());
        QVERIFY(w.KeyPreview);
    }

    // The exit closes the program from an event pump inside a game. A win
    // that is decided is paid before the record is saved; a voided game
    // leaves nothing behind. (From the fanfare on, the exit also pays the
    // feature, into the credit and the total won alike.)
    void exitDuringTheGame_data() {
        QTest::addColumn<Stops>("stops");
        QTest::addColumn<bool>("newPlayer");
        QTest::addColumn<int>("pump");
        QTest::addColumn<int>("creditLessWon");
        QTest::addColumn<int>("won");
        QTest::addColumn<int>("games");
        QTest::newRow("before the bet is booked") << FiftyOnOneLine << false << 1 << 1000 << 0 << 0;
        QTest::newRow("before the reels stop") << FiftyOnOneLine << false << 2 << 980 << 50 << 1;
        QTest::newRow("in the fanfare") << TriggerWinning22 << false << 3 << 980 << 22 << 1;
        QTest::newRow("after a void") << TriggerWinning22 << true << 2 << 1000 << 0 << 0;
    }
    void exitDuringTheGame() {
        QFETCH(Stops, stops);
        QFETCH(bool, newPlayer);
        QFETCH(int, pump);
        QFETCH(int, creditLessWon);
        QFETCH(int, won);
        QFETCH(int, games);
        MachineFixture f;
        f.start();
        auto& w = f.window();
        auto& s = f.state();
        const std::int32_t wagered = newPlayer ? 0 : 1000000;
        s.bank = 1000;
        s.totalWagered = wagered;
        s.totalWon = 0;
        s.gamesPlayed = 0;
        atPump(f, pump, [&] { w.mnuexit_Click(); });

        f.playWithStops(1, stops);

        QVERIFY(f.programEnded);
        const PlayerRecord saved = savedRecord(f);
        QCOMPARE(saved.bank - saved.totalWon, creditLessWon);
        QVERIFY(saved.totalWon >= won);
        QVERIFY(saved.totalWon <= (won ? won + 15 * 20000 : 0));
        QCOMPARE(saved.gamesPlayed, games);
        QCOMPARE(saved.totalWagered, wagered + 20 * games);
    }
};

QTEST_MAIN(SettlementTest)
#include "settlement_test.moc"
