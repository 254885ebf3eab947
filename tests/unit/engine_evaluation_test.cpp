// The evaluation of base games and free games: paying tally values, scatter pay,
// the lines played, the free-game codes and block order, and agreement with a plain
// line-by-line model of the game on a wide sample of reel stops.

#include <QtTest>

#include <vector>

#include "machine/engine/core/evaluation.h"
#include "machine/engine/core/game_replay.h"
#include "unit/engine_reference.h"

using namespace krovel;

using Ints = std::vector<int>;
Q_DECLARE_METATYPE(Symbol)

namespace {

struct Evaluated {
    std::int32_t lastwin = -1;
    LineArray winline{};
    LineArray wintype{};
    std::int16_t curline = 0;
};

Evaluated base(const LineTallies& tallies, std::int16_t scatters, Stake stake) {
    Evaluated e;
    e.curline = evaluateBaseGame(tallies, scatters, stake, e.lastwin, e.winline, e.wintype);
    return e;
}

Ints winningLines(const LineArray& winline) {
    Ints lines;
    for (int line = 1; line <= LineCount; ++line)
        if (winline[line] != 0) lines.push_back(winline[line]);
    return lines;
}

Ints freeGameWins(const Stops& stops, Stake stake) {
    const Feature feature = playFeature(stops, stake);
    return Ints(feature.lastwin.begin() + 1, feature.lastwin.end());
}

// The free game `dovecell` on `stops`, evaluated on its own.
Evaluated freeGame(const Stops& stops, Stake stake, std::int16_t dovecell) {
    GameOutcome outcome;
    outcome.featuretrigger = FeatureTriggered;
    std::int32_t reeltop = 0;
    for (int reel = 1; reel <= ReelCount; ++reel) applyReel(reel, stops[reel - 1], dovecell, outcome.fields(), reeltop);
    Evaluated e;
    e.curline = evaluateFreeGame(outcome.tallies, stake, e.lastwin, e.winline, e.wintype);
    return e;
}

}  // namespace

class EngineEvaluationTest : public QObject {
    Q_OBJECT

private slots:
    // One symbol's tally on line 7 of a base game; all other tallies 0.
    void baseTallyValues_data() {
        QTest::addColumn<Symbol>("symbol");
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("betperline");
        QTest::addColumn<int>("lastwin");
        QTest::addColumn<int>("wintype");
        QTest::newRow("44: reels 1, 3, 4, 5 pay three from the right") << Symbol::King << 44.0 << 1 << 5 << 7;
        QTest::newRow("36: reels 3, 4, 5") << Symbol::Queen << 36.0 << 2 << 10 << 7;
        QTest::newRow("43: reels 2 to 5") << Symbol::Castle << 43.0 << 1 << 50 << 8;
        QTest::newRow("21: wild and reels 2, 3") << Symbol::Hourglass << 21.0 << 3 << 30 << 3;
        QTest::newRow("41: reels 1, 2, 3 and 5") << Symbol::Nine << 41.0 << 1 << 2 << 3;
        QTest::newRow("31: reels 1 to 4") << Symbol::Crystal << 31.0 << 1 << 35 << 4;
        QTest::newRow("51: five pay once") << Symbol::Jack << 51.0 << 1 << 50 << 5;
        QTest::newRow("five dragons at 20 a line") << Symbol::Dragon << 51.0 << 20 << 20000 << 5;
        QTest::newRow("45: reels 1, 2, 4, 5 pay nothing") << Symbol::Wand << 45.0 << 1 << 0 << 0;
        QTest::newRow("23: reels 2, 3, 4 pay nothing") << Symbol::Flower << 23.0 << 1 << 0 << 0;
        QTest::newRow("15: two of a kind pay nothing") << Symbol::Dragon << 15.0 << 1 << 0 << 0;
        QTest::newRow("a free-game code pays nothing here") << Symbol::Dragon << 141.0 << 1 << 0 << 0;
    }
    void baseTallyValues() {
        QFETCH(Symbol, symbol);
        QFETCH(double, value);
        QFETCH(int, betperline);
        QFETCH(int, lastwin);
        QFETCH(int, wintype);
        LineTallies tallies;
        tallies.of(symbol)[7] = value;
        const Evaluated e = base(tallies, 0, {20, static_cast<std::int16_t>(betperline)});
        QCOMPARE(e.lastwin, lastwin);
        QCOMPARE(winningLines(e.winline), lastwin > 0 ? Ints{7} : Ints{});
        QCOMPARE(int{e.wintype[7]}, wintype);
        QCOMPARE(e.curline, std::int16_t{21});
    }

    void scatterPays_data() {
        QTest::addColumn<int>("scatters");
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("betperline");
        QTest::addColumn<int>("lastwin");
        QTest::newRow("one wizard") << 1 << 20 << 5 << 0;
        QTest::newRow("two wizards at 1 on 1 line") << 2 << 1 << 1 << 1;
        QTest::newRow("three wizards at 2 on 5 lines") << 3 << 5 << 2 << 30;
        QTest::newRow("four wizards at 3 on 10 lines") << 4 << 10 << 3 << 150;
        QTest::newRow("five wizards at 20 on 20 lines") << 5 << 20 << 20 << 4000;
    }
    void scatterPays() {
        QFETCH(int, scatters);
        QFETCH(int, lines);
        QFETCH(int, betperline);
        QFETCH(int, lastwin);
        const Evaluated e = base(LineTallies{}, static_cast<std::int16_t>(scatters),
                                 {static_cast<std::int16_t>(lines), static_cast<std::int16_t>(betperline)});
        QCOMPARE(e.lastwin, lastwin);
        QCOMPARE(winningLines(e.winline), Ints{});  // a scatter pay names no line
        QCOMPARE(int{e.curline}, lines + 1);
    }

    void lineAndScattersAddUp() {
        LineTallies tallies;
        tallies.tallydragon[3] = 21;
        tallies.tallynine[12] = 51;
        const Evaluated e = base(tallies, 2, {20, 2});
        QCOMPARE(e.lastwin, 2 * 20 + 30 * 2 + 30 * 2);
        QCOMPARE(winningLines(e.winline), (Ints{3, 12}));
    }

    // Only lines 1..lines are examined; `winline` is cleared, `wintype` is not.
    void onlyPlayedLinesAndKeptWintype() {
        LineTallies tallies;
        for (int line = 1; line <= LineCount; ++line) tallies.tallyqueen[line] = 21;
        Evaluated e;
        e.winline.fill(9);
        e.wintype.fill(8);
        e.curline = evaluateBaseGame(tallies, 0, {1, 1}, e.lastwin, e.winline, e.wintype);
        QCOMPARE(e.lastwin, 5);
        QCOMPARE(winningLines(e.winline), Ints{1});
        QCOMPARE(e.curline, std::int16_t{2});
        QCOMPARE(int{e.wintype[1]}, 3);
        for (int line = 2; line <= LineCount; ++line) QCOMPARE(int{e.wintype[line]}, 8);

        // A game without a win clears an earlier lastwin and winline.
        e.curline = evaluateBaseGame(LineTallies{}, 0, {20, 1}, e.lastwin, e.winline, e.wintype);
        QCOMPARE(e.lastwin, 0);
        QCOMPARE(winningLines(e.winline), Ints{});
        QCOMPARE(int{e.wintype[1]}, 3);
    }

    // Line 1 shows the snow globe on reel 1 and Q on reels 2 and 3, no Q on reels 4 and 5
    // (stops 20, 3, 2, 1, 1; reel 5 shows a dove mark).
    void globeAndTwoQueensOnLineOne() {
        const Stops stops{20, 3, 2, 1, 1};
        const Stake oneLine{1, 1};
        const BaseGame trigger = playBaseGame(stops, oneLine);
        QCOMPARE(trigger.outcome.featuretrigger, FeatureTriggered);
        QCOMPARE(trigger.outcome.tallies.tallyqueen[1], 21.0);
        QCOMPARE(trigger.lastwin, 5);

        QCOMPARE(freeGameWins(stops, oneLine), (Ints{0, 5, 0, 0, 5, 0, 0, 5, 0, 0, 15, 0, 0, 0, 0}));
        const std::vector<std::pair<int, double>> queenTallies = {{2, 121}, {5, 121.5}, {8, 122.25}, {11, 132.75}, {14, 143.125}};
        for (const auto& [game, value] : queenTallies) {
            GameOutcome outcome;
            std::int32_t reeltop = 0;
            for (int reel = 1; reel <= ReelCount; ++reel)
                applyReel(reel, stops[reel - 1], static_cast<std::int16_t>(game), outcome.fields(), reeltop);
            QCOMPARE(outcome.tallies.tallyqueen[1], value);
        }
        // On all twenty lines the same free games pay at least as much on line 1.
        const Evaluated eleven = freeGame(stops, {20, 1}, 11);
        QCOMPARE(int{eleven.winline[1]}, 1);
        QCOMPARE(int{eleven.wintype[1]}, 4);
    }

    // Free game 5: wand on reels 1, 3 and 5 of line 1, another symbol on reel 4.
    void freeGameFiveWandRun() {
        const Evaluated e = freeGame({4, 1, 3, 1, 1}, {1, 3}, 5);
        QCOMPARE(e.lastwin, 15);
        QCOMPARE(winningLines(e.winline), Ints{1});
        QCOMPARE(int{e.wintype[1]}, 3);
        QCOMPARE(e.curline, std::int16_t{2});
    }

    // Free game 8: globe on reel 1, J on reel 2, K on reels 4 and 5 of line 1: both pay,
    // and `wintype` keeps J's kind, J coming after K in block order.
    void freeGameEightTwoSymbolsOnOneLine() {
        const Evaluated e = freeGame({20, 5, 1, 3, 2}, {1, 2}, 8);
        QCOMPARE(e.lastwin, 20);
        QCOMPARE(winningLines(e.winline), Ints{1});
        QCOMPARE(int{e.wintype[1]}, 3);
    }

    // The globe counts from free game 4 on: globe at the bottom of reel 1, the dove at the
    // bottom of reel 2, crystal balls on reels 3 and 4 of line 3 (stops 19, 1, 5, 19, 1).
    void globeCountsFromFreeGameFour() {
        const Evaluated four = freeGame({19, 1, 5, 19, 1}, {3, 1}, 4);
        QCOMPARE(four.lastwin, 35);
        QCOMPARE(winningLines(four.winline), Ints{3});
        QCOMPARE(int{four.wintype[3]}, 4);
        const Evaluated three = freeGame({19, 1, 5, 19, 1}, {3, 1}, 3);  // the dove stands on the globe
        QCOMPARE(three.lastwin, 0);
    }

    // A free game pays no scatters and only chains that hold the dove.
    void freeGameWithoutWin() {
        LineTallies tallies;
        tallies.tallydragon[1] = 51;  // five dragons, but no dove on the line
        Evaluated e;
        e.winline.fill(4);
        e.curline = evaluateFreeGame(tallies, {20, 1}, e.lastwin, e.winline, e.wintype);
        QCOMPARE(e.lastwin, 0);
        QCOMPARE(winningLines(e.winline), Ints{});
        QCOMPARE(e.curline, std::int16_t{21});
    }

    // Every free-game code pays its kind; every other sum of a flying wild and other reels
    // pays nothing.
    void freeGameCodes() {
        int paying = 0;
        for (int wild = 1; wild <= ReelCount; ++wild)
            for (int set = 0; set < (1 << ReelCount); ++set) {
                if (set & (1 << (wild - 1))) continue;
                reference::Matches matches{};
                double sum = ReelTable[wild - 1].flyingWildWeight;
                for (int reel = 1; reel <= ReelCount; ++reel) {
                    matches[reel] = reel == wild || (set & (1 << (reel - 1)));
                    if (set & (1 << (reel - 1))) sum += ReelTable[reel - 1].weight;
                }
                const int kind = reference::kindOf(matches, wild);
                LineTallies tallies;
                tallies.tallycastle[9] = sum;
                const Evaluated e = [&] {
                    Evaluated r;
                    evaluateFreeGame(tallies, {20, 1}, r.lastwin, r.winline, r.wintype);
                    return r;
                }();
                QCOMPARE(e.lastwin, reference::payOf(Symbol::Castle, kind));
                QCOMPARE(int{e.wintype[9]}, kind);
                paying += kind != 0;
            }
        QCOMPARE(paying, int{FreeGameCodes.size()});
    }

    // The engine against the plain model: every 97th combination of stops on 20 lines at
    // 3 a line, and on 5 lines at 1.
    void baseGamesAgreeWithPlainModel_data() {
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("betperline");
        QTest::newRow("20 lines at 3") << 20 << 3;
        QTest::newRow("5 lines at 1") << 5 << 1;
    }
    void baseGamesAgreeWithPlainModel() {
        QFETCH(int, lines);
        QFETCH(int, betperline);
        const Stake stake{static_cast<std::int16_t>(lines), static_cast<std::int16_t>(betperline)};
        int combinations = 1;
        for (int reel = 0; reel < ReelCount; ++reel) combinations *= StopCount;
        int winners = 0;
        for (int k = 0; k < combinations; k += 97) {
            Stops stops{};
            for (int reel = 0, rest = k; reel < ReelCount; ++reel, rest /= StopCount)
                stops[reel] = static_cast<std::int16_t>(rest % StopCount + 1);
            const BaseGame game = playBaseGame(stops, stake);
            const reference::Game expected = reference::play(stops, stake, 0);
            QCOMPARE(game.lastwin, expected.lastwin);
            QCOMPARE(game.winline, expected.winline);
            QCOMPARE(game.wintype, expected.wintype);
            QCOMPARE(int{game.outcome.scatters}, expected.scatters);
            QCOMPARE(int{game.outcome.featuretrigger}, expected.featuretrigger);
            winners += game.lastwin > 0;
        }
        QVERIFY(winners > 1000);
    }

    // The fifteen free games of every 23rd trigger combination, on 20 lines at 2.
    void freeGamesAgreeWithPlainModel() {
        const Stake stake{20, 2};
        int triggers = 0;
        int paid = 0;
        for (std::int16_t globeStop : {19, 20, 21})
            for (std::int16_t doveStop : {1, 2, 8, 9, 10, 12, 13, 14, 17, 18, 19})
                for (int middle = (globeStop + doveStop) % 23; middle < StopCount * StopCount * StopCount; middle += 23) {
                    const Stops stops{globeStop, static_cast<std::int16_t>(middle % StopCount + 1),
                                      static_cast<std::int16_t>(middle / StopCount % StopCount + 1),
                                      static_cast<std::int16_t>(middle / (StopCount * StopCount) + 1), doveStop};
                    ++triggers;
                    for (std::int16_t cell = 1; cell <= FreeGameCount; ++cell) {
                        const Evaluated e = freeGame(stops, stake, cell);
                        const reference::Game expected = reference::play(stops, stake, cell);
                        QCOMPARE(e.lastwin, expected.lastwin);
                        QCOMPARE(e.winline, expected.winline);
                        QCOMPARE(e.wintype, expected.wintype);
                        paid += e.lastwin > 0;
                    }
                }
        QVERIFY(triggers > 10000);
        QVERIFY(paid > 10000);
    }
};

QTEST_APPLESS_MAIN(EngineEvaluationTest)
#include "engine_evaluation_test.moc"
