// The most one paid game can bring, feature included: the compiled-in table agrees
// with the exhaustive enumeration, games on known stops reach each of its figures,
// and the look-up scales with the bet and covers line counts between the table's.

#include <QtTest>

#include "machine/engine/core/enumeration.h"
#include "machine/engine/core/game_bounds.h"
#include "machine/engine/core/game_replay.h"

using namespace krovel;

Q_DECLARE_METATYPE(krovel::Stops)

namespace {

// What one paid game on `stops` brings: its own win and, if it triggers, its fifteen free games.
std::int64_t gameTotal(const Stops& stops, Stake stake) {
    const BaseGame game = playBaseGame(stops, stake);
    std::int64_t total = game.lastwin;
    if (game.outcome.featuretrigger == FeatureTriggered)
        total += playFeature(stops, stake, game.outcome.featuretrigger).freeGamesWin;
    return total;
}

}  // namespace

// The enumeration with the features for five line counts takes seconds in an optimised
// build; elsewhere it checks the single line, whose feature once outgrew the headroom.
#if defined(NDEBUG) && !defined(KROVEL_SANITIZE_BUILD)
constexpr bool EveryLineCount = true;
#else
constexpr bool EveryLineCount = false;
#endif

class EngineGameBoundsTest : public QObject {
    Q_OBJECT

private slots:
    void tableAgreesWithEnumeration() {
        for (const GameBound& bound : HighestGameTotals) {
            if (!EveryLineCount && bound.lines != 1) continue;
            QCOMPARE(findHighestGameTotal(bound.lines), bound.highestTotal);
        }
    }

    void knownGamesReachTheTable_data() {
        QTest::addColumn<Stops>("stops");
        QTest::addColumn<int>("lines");
        QTest::addColumn<qint64>("total");
        QTest::addColumn<bool>("highest");
        // At 1 line x 1 the trigger game and five of its free games pay 200 each: more than
        // the best base game (1010).
        QTest::newRow("feature 1200 at 1 line") << Stops{20, 10, 4, 1, 13} << 1 << qint64{1200} << false;
        QTest::newRow("best at 1 line") << Stops{20, 20, 16, 17, 18} << 1 << qint64{6000} << true;
        QTest::newRow("best at 5 lines") << Stops{21, 20, 15, 17, 19} << 5 << qint64{6240} << true;
        QTest::newRow("best at 10 lines") << Stops{20, 19, 15, 16, 17} << 10 << qint64{8895} << true;
        QTest::newRow("best at 15 lines") << Stops{21, 20, 16, 17, 18} << 15 << qint64{10495} << true;
        QTest::newRow("best at 20 lines") << Stops{20, 20, 15, 17, 17} << 20 << qint64{10720} << true;
    }

    void knownGamesReachTheTable() {
        QFETCH(Stops, stops);
        QFETCH(int, lines);
        QFETCH(qint64, total);
        QFETCH(bool, highest);
        const std::int64_t bound = highestGameTotal(lines, 1);
        QCOMPARE(gameTotal(stops, {static_cast<std::int16_t>(lines), 1}), total);
        QVERIFY2(total <= bound, qPrintable(QString::number(bound)));
        if (highest) QCOMPARE(bound, total);
        // The same stops at 20 a line bring twenty times as much, and stay within the bound.
        QCOMPARE(gameTotal(stops, {static_cast<std::int16_t>(lines), 20}), 20 * total);
        QCOMPARE(highestGameTotal(lines, 20), 20 * bound);
    }

    void lineCountsOffTheTable_data() {
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("betPerLine");
        QTest::addColumn<qint64>("bound");
        QTest::newRow("no lines") << 0 << 5 << qint64{0};
        QTest::newRow("no bet") << 10 << 0 << qint64{0};
        QTest::newRow("2 lines take the 5-line figure") << 2 << 3 << qint64{3 * 6240};
        QTest::newRow("11 lines take the 15-line figure") << 11 << 1 << qint64{10495};
        QTest::newRow("40 lines: the scatter's share doubles") << 40 << 1 << qint64{2 * 10720};
    }

    void lineCountsOffTheTable() {
        QFETCH(int, lines);
        QFETCH(int, betPerLine);
        QFETCH(qint64, bound);
        QCOMPARE(highestGameTotal(lines, betPerLine), bound);
    }

    // A game's total never falls as lines are added, which the look-up between the
    // table's line counts relies on.
    void moreLinesNeverBringLess() {
        for (const Stops& stops : {Stops{20, 10, 4, 1, 13}, Stops{20, 20, 15, 17, 17}, Stops{21, 20, 16, 17, 18}}) {
            for (std::int16_t lines = 1; lines < LineCount; ++lines)
                QVERIFY(gameTotal(stops, {lines, 1}) <= gameTotal(stops, {static_cast<std::int16_t>(lines + 1), 1}));
        }
    }
};

QTEST_APPLESS_MAIN(EngineGameBoundsTest)
#include "engine_game_bounds_test.moc"
