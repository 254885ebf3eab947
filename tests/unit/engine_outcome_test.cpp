// The reel outcomes: what five reels on their stops, with or without the flying
// wild, put into the line tallies, the scatter count and cells, the cells of the
// flying wild and the feature-trigger count.

#include <QtTest>

#include <set>
#include <vector>

#include "machine/engine/core/game_replay.h"
#include "machine/engine/core/reel_outcome.h"

using namespace krovel;

using Ints = std::vector<int>;

namespace {

// One game through the five reels, as the reel chain plays it.
struct Played {
    GameOutcome outcome;
    std::array<std::int32_t, ReelCount + 1> reeltop{};
};

Played play(const Stops& stops, std::int16_t dovecell = 0, std::int16_t featuretrigger = 0) {
    Played p;
    p.outcome.featuretrigger = featuretrigger;
    p.reeltop.fill(1);  // a value that no stop gives, to see which reels set theirs
    for (int reel = 1; reel <= ReelCount; ++reel)
        applyReel(reel, stops[reel - 1], dovecell, p.outcome.fields(), p.reeltop[reel]);
    return p;
}

double tally(const Played& p, Symbol s, int line) { return p.outcome.tallies.of(s)[line]; }

Ints fromReels(const ReelArray& a) { return Ints(a.begin() + 1, a.end()); }

double weightOfReels(int set) {  // bit r - 1 stands for reel r
    double sum = 0;
    for (int reel = 1; reel <= ReelCount; ++reel)
        if (set & (1 << (reel - 1))) sum += ReelTable[reel - 1].weight;
    return sum;
}

// The set of reels whose weights add up to a paid game's tally, or -1.
int reelsOf(double tally) {
    for (int set = 0; set < (1 << ReelCount); ++set)
        if (weightOfReels(set) == tally) return set;
    return -1;
}

}  // namespace

class EngineOutcomeTest : public QObject {
    Q_OBJECT

private slots:
    void paidGameOnStopsOneEverywhere() {
        const Played p = play({1, 1, 1, 1, 1});
        QCOMPARE(p.outcome.scatters, std::int16_t{2});
        QCOMPARE(fromReels(p.outcome.scattercell), (Ints{1, 0, 7, 0, 0}));
        QCOMPARE(p.outcome.featuretrigger, std::int16_t{1});  // dove mark without snow globe
        QCOMPARE(tally(p, Symbol::Wand, 1), 27.0);            // reels 2 and 5
        QCOMPARE(tally(p, Symbol::Castle, 1), 8.0);
        QCOMPARE(tally(p, Symbol::Nine, 1), 6.0);
        QCOMPARE(tally(p, Symbol::Hourglass, 1), 10.0);
        QCOMPARE(tally(p, Symbol::King, 3), 35.0);   // reels 1, 2, 5
        QCOMPARE(tally(p, Symbol::Queen, 3), 16.0);  // reels 3, 4
        QCOMPARE(fromReels(p.outcome.dovepos), (Ints{0, 0, 0, 0, 0}));
        for (int reel = 1; reel <= ReelCount; ++reel) QCOMPARE(p.reeltop[reel], -1500);
    }

    void paidGameWithGlobeDoveAndWizard() {
        const Played p = play({21, 1, 1, 1, 10});
        QCOMPARE(p.outcome.featuretrigger, FeatureTriggered);
        QCOMPARE(p.outcome.scatters, std::int16_t{2});
        QCOMPARE(p.outcome.scattercell[1], std::int16_t{3});
        // Reel 1 counts for every symbol on the globe's lines (top row), and elsewhere
        // only for the dragon of its middle row.
        for (int line = 1; line <= LineCount; ++line)
            for (Symbol s : PayingSymbols) {
                const int reels = reelsOf(tally(p, s, line));
                QVERIFY(reels >= 0);
                const bool globeLine = lineRow(line, 1) == Top;
                const bool dragonLine = lineRow(line, 1) == Middle && s == Symbol::Dragon;
                QCOMPARE((reels & 1) != 0, globeLine || dragonLine);
            }
        QCOMPARE(tally(p, Symbol::Crystal, 2), 38.0);  // reels 1 (globe), 4, 5
        QCOMPARE(p.reeltop[1], -31500);
        QCOMPARE(p.reeltop[5], -15000);
    }

    // The weights make every sum name its set of reels, and every sum with one flying
    // wild name the wild's reel and the others; all are whole eighths, exact in a double.
    void weightsNameTheirReels() {
        std::set<double> sums;
        for (int set = 1; set < (1 << ReelCount); ++set) sums.insert(weightOfReels(set));
        QCOMPARE(sums.size(), std::size_t{31});

        std::set<double> freeSums;
        for (int wild = 1; wild <= ReelCount; ++wild)
            for (int set = 0; set < (1 << ReelCount); ++set) {
                if (set & (1 << (wild - 1))) continue;
                const double sum = ReelTable[wild - 1].flyingWildWeight + weightOfReels(set);
                QVERIFY(sum >= 107.25);
                QVERIFY(!sums.count(sum));
                QCOMPARE(sum * 8, std::floor(sum * 8));
                freeSums.insert(sum);
            }
        QCOMPARE(freeSums.size(), std::size_t{80});
    }

    void freeGameFiveAfterTrigger() {
        const Played p = play({21, 5, 9, 2, 10}, 5, FeatureTriggered);
        QCOMPARE(fromReels(p.outcome.dovepos), (Ints{0, 5, 0, 0, 0}));
        QCOMPARE(tally(p, Symbol::Queen, 4), 131.5);    // globe, flying wild, Q on reels 3 and 4
        QCOMPARE(tally(p, Symbol::Crystal, 4), 135.5);
        QCOMPARE(tally(p, Symbol::Jack, 1), 127.5);     // line 1 runs through cell 5
        for (Symbol s : PayingSymbols) {
            QVERIFY(tally(p, s, 1) >= 107.5);
            QVERIFY(tally(p, s, 2) < 107);              // line 2 does not
        }
        QCOMPARE(p.reeltop[2], 1);  // the flying wild's reel keeps its picture target
        QCOMPARE(p.reeltop[1], -31500);
        QCOMPARE(p.reeltop[3], -13500);
    }

    // The flying wild on a cell: its weight in all ten tallies on the lines through that
    // cell and on no other line; its reel counts nothing else.
    void flyingWildOnEachCell_data() {
        QTest::addColumn<int>("cell");
        for (int cell = 1; cell <= CellCount; ++cell) QTest::addRow("cell %d", cell) << cell;
    }
    void flyingWildOnEachCell() {
        QFETCH(int, cell);
        const Stops stops{21, 5, 9, 2, 10};
        const int reel = reelOfCell(cell);
        const double wild = ReelTable[reel - 1].flyingWildWeight;
        const Played p = play(stops, static_cast<std::int16_t>(cell), FeatureTriggered);
        for (int line = 1; line <= LineCount; ++line) {
            const bool through = lineCell(line, reel) == cell;
            for (Symbol s : PayingSymbols) QCOMPARE(tally(p, s, line) >= wild, through);
        }
        for (int r = 1; r <= ReelCount; ++r) QCOMPARE(int{p.outcome.dovepos[r]}, r == reel ? cell : 0);
    }

    void flyingWildHidesWizardOnItsReel() {
        // Reel 2 on stop 8 shows its wizard in cell 5; reel 1 on stop 21 its wizard in cell 3.
        const Played paid = play({21, 8, 9, 2, 10});
        QCOMPARE(paid.outcome.scatters, std::int16_t{2});
        QCOMPARE(paid.outcome.scattercell[2], std::int16_t{5});

        const Played free = play({21, 8, 9, 2, 10}, 4, FeatureTriggered);
        QCOMPARE(free.outcome.scatters, std::int16_t{1});
        QCOMPARE(free.outcome.scattercell[2], std::int16_t{0});
        QCOMPARE(free.outcome.scattercell[1], std::int16_t{3});

        // The flying wild on reel 1 hides the globe and the wizard of reel 1 too.
        const Played first = play({21, 8, 9, 2, 10}, 1, FeatureTriggered);
        QCOMPARE(first.outcome.scattercell[1], std::int16_t{0});
        QCOMPARE(first.outcome.scatters, std::int16_t{1});
        QCOMPARE(first.outcome.featuretrigger, std::int16_t{3});  // no globe assignment, dove mark adds 1
    }

    void featuretriggerOverTheFeature_data() {
        QTest::addColumn<Stops>("stops");
        QTest::newRow("globe top, dove mark on stop 10") << Stops{21, 5, 9, 2, 10};
        QTest::newRow("globe middle, dove mark on stop 1") << Stops{20, 1, 1, 1, 1};
        QTest::newRow("globe bottom, dove mark on stop 19") << Stops{19, 22, 22, 22, 19};
    }
    void featuretriggerOverTheFeature() {
        QFETCH(Stops, stops);
        QCOMPARE(playBaseGame(stops, {20, 1}).outcome.featuretrigger, FeatureTriggered);
        const Feature feature = playFeature(stops, {20, 1});
        const Ints expected{3, 4, 5, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2};
        QCOMPARE(Ints(feature.featuretrigger.begin() + 1, feature.featuretrigger.end()), expected);
    }

    // The count of a paid game: the globe assigns 1, a dove mark adds 1, and neither
    // is reset by the reels: the caller starts a paid game at 0.
    void featuretriggerIsCarriedIn() {
        QCOMPARE(play({1, 1, 1, 1, 3}, 0, 0).outcome.featuretrigger, std::int16_t{0});
        QCOMPARE(play({1, 1, 1, 1, 3}, 0, 4).outcome.featuretrigger, std::int16_t{4});   // untouched
        QCOMPARE(play({20, 1, 1, 1, 3}, 0, 4).outcome.featuretrigger, std::int16_t{1});  // assigned
        QCOMPARE(play({1, 1, 1, 1, 2}, 0, 4).outcome.featuretrigger, std::int16_t{5});   // added
        QCOMPARE(play({1, 1, 1, 1, 2}, 14, 2).outcome.featuretrigger, std::int16_t{3});  // flying wild on reel 5
    }

    // Which stops show a wizard (with its cell), the snow globe, or a dove mark.
    void stopsThatMatter_data() {
        QTest::addColumn<int>("reel");
        QTest::addColumn<Ints>("wizardStops");
        QTest::addColumn<Ints>("wizardCells");
        QTest::addColumn<Ints>("globeStops");
        QTest::addColumn<Ints>("doveStops");
        QTest::newRow("reel 1") << 1 << Ints{1, 21, 22} << Ints{1, 3, 2} << Ints{19, 20, 21} << Ints{};
        QTest::newRow("reel 2") << 2 << Ints{7, 8, 9} << Ints{4, 5, 6} << Ints{} << Ints{};
        QTest::newRow("reel 3") << 3 << Ints{1} << Ints{7} << Ints{} << Ints{};
        QTest::newRow("reel 4") << 4 << Ints{5, 6, 7} << Ints{10, 11, 12} << Ints{} << Ints{};
        QTest::newRow("reel 5") << 5 << Ints{7, 8, 9} << Ints{15, 14, 13} << Ints{}
                                << Ints{1, 2, 8, 9, 10, 12, 13, 14, 17, 18, 19};
    }
    void stopsThatMatter() {
        QFETCH(int, reel);
        QFETCH(Ints, wizardStops);
        QFETCH(Ints, wizardCells);
        QFETCH(Ints, globeStops);
        QFETCH(Ints, doveStops);
        Ints wizards, cells, globes, doves;
        for (std::int16_t stop = 1; stop <= StopCount; ++stop) {
            GameOutcome outcome;
            std::int32_t reeltop = 0;
            applyReel(reel, stop, 0, outcome.fields(), reeltop);
            QCOMPARE(reeltop, -1500 * stop);
            QVERIFY(outcome.scatters <= 1);  // never two wizards on one reel
            if (outcome.scatters == 1) {
                wizards.push_back(stop);
                cells.push_back(outcome.scattercell[reel]);
            }
            if (outcome.featuretrigger == 1 && reel != 5) {
                globes.push_back(stop);
                // The globe's row: reel 1's weight in all ten tallies of its lines.
                int row = 0;
                while (stripAt(reel, stop + row).symbol != Symbol::SnowGlobe) ++row;
                for (int line = 1; line <= LineCount; ++line)
                    if (lineRow(line, reel) == row)
                        for (Symbol s : PayingSymbols) QCOMPARE(outcome.tallies.of(s)[line], ReelTable[0].weight);
            }
            if (reel == 5) {
                QVERIFY(outcome.featuretrigger <= 1);  // at most one dove mark in the window
                if (outcome.featuretrigger == 1) doves.push_back(stop);
            }
        }
        QCOMPARE(wizards, wizardStops);
        QCOMPARE(cells, wizardCells);
        QCOMPARE(globes, globeStops);
        QCOMPARE(doves, doveStops);
    }
};

QTEST_APPLESS_MAIN(EngineOutcomeTest)
#include "engine_outcome_test.moc"
