// The payback regulation, the rounding of halves to even, and the tables that
// divide a win into win-sound tiers and free-game pause bands.

#include <QtTest>

#include <limits>

#include "machine/engine/core/reel_outcome.h"
#include "machine/engine/core/rounding.h"
#include "machine/engine/core/settlement_math.h"
#include "machine/engine/core/win_bands.h"

using namespace krovel;

namespace {
// The largest int, for rows whose totals would wrap in 32-bit arithmetic: 20 * 800 + Max32 needs
// 64 bits.
constexpr std::int32_t Max32 = std::numeric_limits<std::int32_t>::max();
// The most negative int, standing for a damaged record in the negative-won and nothing-wagered
// rows.
constexpr std::int32_t Min32 = std::numeric_limits<std::int32_t>::min();
}  // namespace

// Table-driven checks on the settlement helpers: each *_data slot fills rows that the slot of the
// same name then fetches and runs once per row.
class EngineSettlementTest : public QObject {
    Q_OBJECT

private slots:
    // Halves go to the nearer even whole number, whether that is up (97.5 to 98) or down (98.5 to
    // 98, 0.5 to 0), and below zero too (-1.5 to -2); values off the half round to the nearer one.
    void roundHalfEven_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("rounded");
        QTest::newRow("98.5") << 98.5 << 98.0;
        QTest::newRow("97.5") << 97.5 << 98.0;
        QTest::newRow("0.5") << 0.5 << 0.0;
        QTest::newRow("2.5") << 2.5 << 2.0;
        QTest::newRow("-1.5") << -1.5 << -2.0;
        QTest::newRow("98.49") << 98.49 << 98.0;
        QTest::newRow("98.51") << 98.51 << 99.0;
        QTest::newRow("4000") << 4000.0 << 4000.0;
    }
    void roundHalfEven() {
        QFETCH(double, value);
        QFETCH(double, rounded);
        QCOMPARE(krovel::roundHalfEven(value), rounded);
    }

    // The regulation of a trigger game, after its booking.
    void trigger_data() {
        QTest::addColumn<int>("betperline");
        QTest::addColumn<int>("totalWon");
        QTest::addColumn<int>("totalWagered");
        QTest::addColumn<qint64>("payback");
        QTest::addColumn<bool>("voids");
        // The payback is the projected total as a percentage of totalWagered, rounded half to
        // even: (1 * 800 + 185) * 100 / 1000 = 98.5, rounded to 98. The rows put the line between
        // 98, granted, and 99, voided.
        QTest::newRow("985 of 1000: 98.5 rounds to 98, granted") << 1 << 185 << 1000 << qint64{98} << false;
        QTest::newRow("986 of 1000: 99, voided") << 1 << 186 << 1000 << qint64{99} << true;
        QTest::newRow("975 of 1000: 97.5 rounds to 98, granted") << 1 << 175 << 1000 << qint64{98} << false;
        // 800 projected over 20 wagered gives 4000, far above the line.
        QTest::newRow("first game of a new player") << 1 << 0 << 20 << qint64{4000} << true;
        // 20 * 800 + 50000 = 66000 over 400000 is 16.5, which rounds to the even 16.
        QTest::newRow("long losing history") << 20 << 50000 << 400000 << qint64{16} << false;
        QTest::newRow("largest totals do not wrap") << 20 << Max32 << Max32 << qint64{100} << true;
        // (16000 + Max32) * 100 over one credit; the expected value is written as that product
        // split in two.
        QTest::newRow("largest win over one credit") << 20 << Max32 << 1 << qint64{214748364700 + 1600000} << true;
        // Min32 + 800 = -2147482848, times 100 over 1000 is -214748284.8, rounded to -214748285; a
        // negative payback lies below the line and is granted.
        QTest::newRow("negative total won (damaged record)") << 1 << Min32 << 1000 << qint64{-214748285} << false;
    }
    void trigger() {
        QFETCH(int, betperline);
        QFETCH(int, totalWon);
        QFETCH(int, totalWagered);
        QFETCH(qint64, payback);
        QFETCH(bool, voids);
        const Regulation r = regulate(FeatureTriggered, static_cast<std::int16_t>(betperline), totalWon, totalWagered);
        // The projection adds 800 credits per credit of betperline to the total won, in 64 bits so
        // that the largest rows stay exact.
        QCOMPARE(r.projected, std::int64_t{betperline} * 800 + totalWon);
        // Every row here wagers a positive total, so a payback must be present.
        QVERIFY(r.payback.has_value());
        QCOMPARE(qint64{*r.payback}, payback);
        QCOMPARE(r.voids, voids);
    }

    // Only a trigger voids: counts 0 and 1 never do, whatever the payback.
    void withoutTriggerNeverVoids_data() {
        QTest::addColumn<int>("featuretrigger");
        QTest::newRow("no trigger") << 0;
        QTest::newRow("globe or dove mark alone") << 1;
    }
    void withoutTriggerNeverVoids() {
        QFETCH(int, featuretrigger);
        const auto count = static_cast<std::int16_t>(featuretrigger);
        // The three calls cover a payback far above the line (100000 won over 20), nothing wagered
        // and a negative wager; none of them may void without a trigger.
        QVERIFY(!regulate(count, 20, 100000, 20).voids);
        QVERIFY(!regulate(count, 1, 0, 0).voids);
        QVERIFY(!regulate(count, 1, 0, -400).voids);
    }

    // A damaged record with nothing (or less than nothing) wagered gives no payback and
    // never grants the feature.
    void nothingWageredNeverGrants_data() {
        QTest::addColumn<int>("totalWagered");
        QTest::newRow("zero") << 0;
        QTest::newRow("negative") << -20;
        QTest::newRow("most negative") << Min32;
    }
    void nothingWageredNeverGrants() {
        QFETCH(int, totalWagered);
        const Regulation r = regulate(FeatureTriggered, 1, 0, totalWagered);
        // With nothing to divide by, the payback stays empty and the trigger is voided, not
        // granted.
        QVERIFY(!r.payback.has_value());
        QVERIFY(r.voids);
    }

    // Rows sit on either side of tier bounds: 10 is still in the first tier and 11 starts the
    // next. Zero and negative wins get sound 0, and the largest int falls in the last, unbounded
    // tier.
    void winSoundTiers_data() {
        QTest::addColumn<int>("lastwin");
        QTest::addColumn<int>("sound");
        QTest::addColumn<int>("featuredelay");
        QTest::newRow("no win") << 0 << 0 << 1;
        QTest::newRow("less than nothing") << -3 << 0 << 1;
        QTest::newRow("1") << 1 << 101 << 1;
        QTest::newRow("10") << 10 << 101 << 1;
        QTest::newRow("11") << 11 << 102 << 2;
        QTest::newRow("50") << 50 << 103 << 4;
        QTest::newRow("51") << 51 << 104 << 2;
        QTest::newRow("101") << 101 << 105 << 3;
        QTest::newRow("300") << 300 << 106 << 6;
        QTest::newRow("301") << 301 << 107 << 4;
        QTest::newRow("600") << 600 << 108 << 4;
        QTest::newRow("1000") << 1000 << 109 << 5;
        QTest::newRow("1001") << 1001 << 111 << 8;
        QTest::newRow("largest") << Max32 << 111 << 8;
    }
    void winSoundTiers() {
        QFETCH(int, lastwin);
        QFETCH(int, sound);
        QFETCH(int, featuredelay);
        const WinSoundTier& tier = winSoundTier(lastwin);
        QCOMPARE(tier.sound, sound);
        QCOMPARE(tier.featuredelay, featuredelay);
    }

    // The pause of a free game by its win, checked across band bounds: 10 pauses 2 and 11 pauses
    // 4, 101 and 450 share 10, and 1001 reaches the last band's 20.
    void freeGamePauseBands_data() {
        QTest::addColumn<int>("lastwin");
        QTest::addColumn<int>("featuredelay");
        QTest::newRow("no win") << 0 << 2;
        QTest::newRow("10") << 10 << 2;
        QTest::newRow("11") << 11 << 4;
        QTest::newRow("21") << 21 << 6;
        QTest::newRow("100") << 100 << 8;
        QTest::newRow("101") << 101 << 10;
        QTest::newRow("450") << 450 << 10;
        QTest::newRow("451") << 451 << 12;
        QTest::newRow("1000") << 1000 << 15;
        QTest::newRow("1001") << 1001 << 20;
    }
    void freeGamePauseBands() {
        QFETCH(int, lastwin);
        QFETCH(int, featuredelay);
        QCOMPARE(freeGameFeaturedelay(lastwin), featuredelay);
    }

    // Every table ends in a band without upper bound, and its bounds rise.
    void bandsCoverEveryWin() {
        // The last bound must be NoUpperBound and each bound must exceed the one before, so that
        // bands neither share a bound nor stop short of any win.
        QCOMPARE(WinSoundTiers.back().upTo, NoUpperBound);
        QCOMPARE(FreeGamePauseBands.back().upTo, NoUpperBound);
        for (std::size_t i = 1; i < WinSoundTiers.size(); ++i) QVERIFY(WinSoundTiers[i - 1].upTo < WinSoundTiers[i].upTo);
        for (std::size_t i = 1; i < FreeGamePauseBands.size(); ++i)
            QVERIFY(FreeGamePauseBands[i - 1].upTo < FreeGamePauseBands[i].upTo);
    }
};

// QTest's main without a QApplication, since no slot here needs an event loop.
QTEST_APPLESS_MAIN(EngineSettlementTest)
#include "engine_settlement_test.moc"
