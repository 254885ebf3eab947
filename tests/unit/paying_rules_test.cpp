// The paying rules on the game state alone: a base game, a feature and a
// gamble played by the rules up to some moment, then what the exit pays
// there; and the game's own payments at the meters' limits.

#include <QtTest>

#include <functional>
#include <limits>
#include <vector>

#include "machine/engine/core/game_replay.h"
#include "machine/engine/paying_rules.h"
#include "players/player_globals.h"
#include "support/known_stops.h"
#include "support/player_records.h"

using namespace krovel;

namespace {

constexpr std::int32_t Max = std::numeric_limits<std::int32_t>::max();

// A player at rest with 1000 credits and a long history (the regulation lets
// every feature through); bank - invested == won - wagered.
GameState playerAtRest() {
    GameState s;
    applyPlayerRecord(s, krovel::testing::seasonedPlayer(1000));
    s.betperline = 1;
    return s;
}

bool balanced(const GameState& s) {
    return std::int64_t{s.bank} - s.totalInvested == std::int64_t{s.totalWon} - s.totalWagered;
}

// A paid game on `stops` and `lines` lines at 1 a line, evaluated and
// booked: what the reel chain and the settlement leave before the reels turn.
void bookGame(GameState& s, const testing::Stops& stops, std::int16_t lines) {
    s.lines = lines;
    krovel::Stops drawn{};
    for (int reel = 1; reel <= ReelCount; ++reel) {
        s.stop[reel] = static_cast<std::int16_t>(stops[reel]);
        drawn[reel - 1] = s.stop[reel];
    }
    const BaseGame game = playBaseGame(drawn, Stake{s.lines, s.betperline});
    s.lastwin = game.lastwin;
    s.featuretrigger = game.outcome.featuretrigger;
    s.featurewin = 0;
    QVERIFY(bookBaseGame(s));
}

// The base game of the tests: 20 lines, wins 50.
void bookWinningGame(GameState& s) { bookGame(s, testing::FiftyOnOneLine, 20); }
// The feature of the tests: 1 line; the trigger game wins 5, the free games 30.
void bookTriggerGame(GameState& s) { bookGame(s, testing::FewWinsTrigger, 1); }

// Free games 1 to `played`, as walk adds them to the feature total.
void playFreeGames(GameState& s, int played) {
    krovel::Stops kept{};
    for (int reel = 1; reel <= ReelCount; ++reel) kept[reel - 1] = s.stop[reel];
    const Feature feature = playFeature(kept, Stake{s.lines, s.betperline});
    for (int n = 1; n <= played; ++n) s.featurewin += feature.lastwin[n];
}

// A base win paid, then the gamble opened on it.
void gambleOnWin(GameState& s) {
    bookWinningGame(s);
    QVERIFY(!payBaseWin(s));
    openGamble(s);
}

struct ExitCase {
    const char* name;
    std::function<void(GameState&)> reach;  // from the player at rest
    std::int32_t credit, won;                // what the exit leaves
    std::vector<RefusedPayment> refused;
    bool meterSetByHand = false;  // the player's balance is not kept
};

// Credits and totals won after the player at rest: a game of 20 (wins 50), a
// trigger game of 1 (wins 5 plus 30 in free games).
const std::vector<ExitCase>& exitCases() {
    static const std::vector<ExitCase> cases = {
        {"nothing owed", [](GameState&) {}, 1000, 170000, {}},
        {"base game booked", bookWinningGame, 1030, 170050, {}},
        {"base win paid",
         [](GameState& s) {
             bookWinningGame(s);
             QVERIFY(!payBaseWin(s));
         },
         1030, 170050, {}},
        {"feature before the trigger game hands over", bookTriggerGame, 1034, 170035, {}},
        {"feature handed over",
         [](GameState& s) {
             bookTriggerGame(s);
             handWinToFeature(s);
         },
         1034, 170035, {}},
        {"feature interrupted after free game 10",
         [](GameState& s) {
             bookTriggerGame(s);
             handWinToFeature(s);
             s.dovecell = 10;
             playFreeGames(s, 10);
         },
         1034, 170035, {}},
        {"feature paid",
         [](GameState& s) {
             bookTriggerGame(s);
             handWinToFeature(s);
             playFreeGames(s, 15);
             QVERIFY(!payFeature(s));
         },
         1034, 170035, {}},
        {"gamble open", gambleOnWin, 1030, 170050, {}},
        {"gamble spin won",
         [](GameState& s) {
             gambleOnWin(s);
             decideGuess(s, 4, true);
         },
         1080, 170100, {}},
        {"gamble spin lost",
         [](GameState& s) {
             gambleOnWin(s);
             decideGuess(s, 4, false);
         },
         980, 170000, {}},
        {"gamble open after a won guess",
         [](GameState& s) {
             gambleOnWin(s);
             decideGuess(s, 16, true);
             QVERIFY(endGuess(s));
         },
         1080, 170100, {}},
        {"gamble on a feature total",
         [](GameState& s) {
             bookTriggerGame(s);
             handWinToFeature(s);
             playFreeGames(s, 15);
             QVERIFY(!payFeature(s));
             s.featuretotal = s.featurewin;
             openGamble(s);
             QCOMPARE(s.atrisk, 35);
             decideGuess(s, 2, false);
         },
         1069, 170070, {}},
        {"credit meter filled exactly by the base win",
         [](GameState& s) {
             s.bank = Max - 30;
             bookWinningGame(s);
         },
         Max, 170050, {}, true},
        {"credit meter too full for the base win",
         [](GameState& s) {
             bookWinningGame(s);
             s.bank = Max - 49;
         },
         Max - 49, 170050, {{Owed::BaseWin, Meter::Credit}}, true},
        {"credit meter too full for the feature",
         [](GameState& s) {
             bookTriggerGame(s);
             handWinToFeature(s);
             s.bank = Max - 34;
         },
         Max - 34, 170005, {{Owed::Feature, Meter::Credit}}, true},
        {"total won too full for the feature",
         [](GameState& s) {
             bookTriggerGame(s);
             handWinToFeature(s);
             s.totalWon = Max - 29;
         },
         999, Max - 29, {{Owed::Feature, Meter::TotalWon}}, true},
        {"credit meter too full for a won guess",
         [](GameState& s) {
             gambleOnWin(s);
             decideGuess(s, 8, true);
             s.bank = Max - 99;
         },
         Max - 99, 170000, {{Owed::Gamble, Meter::Credit}}, true},
    };
    return cases;
}

}  // namespace

class PayingRulesTest : public QObject {
    Q_OBJECT

private slots:
    void exitPaysWhatIsOwed_data() {
        QTest::addColumn<int>("index");
        for (std::size_t i = 0; i < exitCases().size(); ++i) QTest::newRow(exitCases()[i].name) << int(i);
    }
    void exitPaysWhatIsOwed() {
        QFETCH(int, index);
        const ExitCase& c = exitCases()[index];
        GameState s = playerAtRest();
        c.reach(s);
        const std::int32_t wagered = s.totalWagered;
        const std::int32_t invested = s.totalInvested;
        const std::vector<RefusedPayment> refused = payEverythingOwed(s);
        QCOMPARE(s.bank, c.credit);
        QCOMPARE(s.totalWon, c.won);
        QCOMPARE(s.totalWagered, wagered);
        QCOMPARE(s.totalInvested, invested);
        QCOMPARE(refused.size(), c.refused.size());
        for (std::size_t i = 0; i < refused.size(); ++i) {
            QCOMPARE(refused[i].what, c.refused[i].what);
            QCOMPARE(refused[i].fullMeter, c.refused[i].fullMeter);
        }
        if (!c.meterSetByHand) QVERIFY(balanced(s));
        // Everything is settled: a second exit pays nothing more.
        QVERIFY(!s.baseWinPending && !s.featurePending && !s.gambleOpen && !s.gambleSpinDecided);
        QCOMPARE(s.atrisk, 0);
        const GameState settled = s;
        QVERIFY(payEverythingOwed(s).empty());
        QCOMPARE(s.bank, settled.bank);
        QCOMPARE(s.totalWon, settled.totalWon);
    }

    // The game's own path through a feature pays what the exit would have
    // paid at any moment before.
    void featurePaidAtItsEndAsTheExitWould() {
        GameState s = playerAtRest();
        bookTriggerGame(s);
        QVERIFY(s.featurePending);
        handWinToFeature(s);
        playFreeGames(s, 15);
        QCOMPARE(s.featurewin, 35);
        QVERIFY(!payFeature(s));
        QCOMPARE(s.bank, 1034);
        QCOMPARE(s.totalWon, 170035);
        QVERIFY(balanced(s));
        QVERIFY(!payFeature(s));  // paid once
        QCOMPARE(s.bank, 1034);
    }

    // A voided trigger game leaves the player as before it, owing nothing.
    void voidedGameLeavesNothing() {
        GameState s = playerAtRest();
        s.totalWon = 0;
        s.totalWagered = 0;
        s.totalInvested = 1000;
        const GameState before = s;
        s.lines = 1;
        s.lastwin = 5;
        s.featuretrigger = FeatureTriggered;
        QVERIFY(!bookBaseGame(s));
        QVERIFY(!s.featurePending);
        voidBaseGame(s);
        QCOMPARE(s.bank, before.bank);
        QCOMPARE(s.totalWon, before.totalWon);
        QCOMPARE(s.totalWagered, before.totalWagered);
        QCOMPARE(s.gamesPlayed, before.gamesPlayed);
        QCOMPARE(s.lastwin, 0);
        QCOMPARE(s.featuretrigger, std::int16_t{0});
        QVERIFY(payEverythingOwed(s).empty());
        QCOMPARE(s.bank, before.bank);
    }

    // A guess is refused when its doubled amount could not be paid; TAKE  WIN
    // that a meter cannot take changes nothing and leaves the gamble open.
    void gambleAtTheLimits_data() {
        QTest::addColumn<std::int32_t>("credit");  // after the opening, with 50 at risk
        QTest::addColumn<std::int32_t>("won");
        QTest::addColumn<bool>("guessPlays");
        QTest::addColumn<bool>("takeWinPays");
        QTest::newRow("room for the doubled win") << Max - 100 << 0 << true << true;
        QTest::newRow("credit one short of the doubled win") << Max - 99 << 0 << false << true;
        QTest::newRow("credit one short of the stake") << Max - 49 << 0 << false << false;
        QTest::newRow("total won one short of the doubled win") << 0 << Max - 99 << false << true;
    }
    void gambleAtTheLimits() {
        QFETCH(std::int32_t, credit);
        QFETCH(std::int32_t, won);
        QFETCH(bool, guessPlays);
        QFETCH(bool, takeWinPays);
        GameState s = playerAtRest();
        gambleOnWin(s);
        s.bank = credit;
        s.totalWon = won;
        QCOMPARE(!meterTooFullForDoubledWin(s), guessPlays);
        const std::optional<Meter> full = takeWin(s);
        QCOMPARE(!full, takeWinPays);
        QCOMPARE(s.gambleOpen, !takeWinPays);
        QCOMPARE(s.bank, takeWinPays ? credit + 50 : credit);
        QCOMPARE(s.totalWon, takeWinPays ? won + 50 : won);
        QCOMPARE(s.atrisk, takeWinPays ? 0 : 50);
    }

    // A lost guess closes the gamble at once; a won one doubles and stays open.
    void guessEnds_data() {
        QTest::addColumn<int>("position");
        QTest::addColumn<bool>("onRed");
        QTest::addColumn<bool>("won");
        QTest::newRow("red on 4") << 4 << true << true;
        QTest::newRow("red on 2") << 2 << true << false;
        QTest::newRow("black on 14") << 14 << false << true;
        QTest::newRow("black on 16") << 16 << false << false;
    }
    void guessEnds() {
        QFETCH(int, position);
        QFETCH(bool, onRed);
        QFETCH(bool, won);
        GameState s = playerAtRest();
        gambleOnWin(s);
        decideGuess(s, position, onRed);
        QCOMPARE(gambleOwed(s), won ? 100 : 0);
        QCOMPARE(endGuess(s), won);
        QVERIFY(!s.gambleSpinDecided);
        QCOMPARE(s.gambleOpen, won);
        QCOMPARE(s.atrisk, won ? 100 : 0);
        QCOMPARE(gambleOwed(s), won ? 100 : 0);
    }
};

QTEST_MAIN(PayingRulesTest)
#include "paying_rules_test.moc"
