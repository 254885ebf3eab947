// The random draw of reel stops (1..22) and gamble positions (1..16): uniform, and
// independent from one draw to the next, also when every reseed gets the same
// clock reading, as the five reels of one game do.

#include <QtTest>

#include <cmath>
#include <functional>
#include <vector>

#include "machine/engine/core/reel_random.h"

using namespace krovel;

using Readings = std::function<std::uint64_t(int draw)>;
Q_DECLARE_METATYPE(Readings)

namespace {

// The chi-square value that a uniform source exceeds with probability 0.001
// (Wilson-Hilferty approximation).
double criticalChiSquare(int degreesOfFreedom) {
    const double k = degreesOfFreedom;
    const double z = 3.0902;
    const double a = 2.0 / (9.0 * k);
    return k * std::pow(1.0 - a + z * std::sqrt(a), 3.0);
}

double chiSquare(const std::vector<int>& counts, double expected) {
    double sum = 0;
    for (int c : counts) sum += (c - expected) * (c - expected) / expected;
    return sum;
}

}  // namespace

class EngineRandomTest : public QObject {
    Q_OBJECT

private slots:
    void uniform_data() {
        QTest::addColumn<int>("n");
        QTest::addColumn<Readings>("readings");
        const Readings constantZero = [](int) { return std::uint64_t{0}; };
        const Readings constantTime = [](int) { return std::uint64_t{45296789}; };
        const Readings tickEveryFive = [](int draw) { return std::uint64_t(1000000 + draw / 5); };
        QTest::newRow("stops, every reading 0") << 22 << constantZero;
        QTest::newRow("stops, one unchanged reading") << 22 << constantTime;
        QTest::newRow("stops, the clock moving every game") << 22 << tickEveryFive;
        QTest::newRow("gamble, one unchanged reading") << 16 << constantTime;
        QTest::newRow("gamble, the clock moving") << 16 << tickEveryFive;
    }

    // Single draws uniform over 1..n, and pairs of consecutive draws uniform over n x n.
    void uniform() {
        QFETCH(int, n);
        QFETCH(Readings, readings);
        ReelRandom random(20240601);
        const int pairsPerCell = 60;
        const int draws = 2 * n * n * pairsPerCell;
        std::vector<int> singles(n, 0);
        std::vector<int> pairs(n * n, 0);
        int previous = 0;
        for (int draw = 0; draw < draws; ++draw) {
            const int value = random.drawOneTo(n, readings(draw));
            QVERIFY(value >= 1 && value <= n);
            ++singles[value - 1];
            if (draw % 2 == 1) ++pairs[(previous - 1) * n + (value - 1)];
            previous = value;
        }
        const double singlesChi = chiSquare(singles, double(draws) / n);
        const double pairsChi = chiSquare(pairs, pairsPerCell);
        QVERIFY2(singlesChi < criticalChiSquare(n - 1), qPrintable(QString::number(singlesChi)));
        QVERIFY2(pairsChi < criticalChiSquare(n * n - 1), qPrintable(QString::number(pairsChi)));
    }

    // Two sources that start alike and get the same readings draw alike; a reseed with
    // an unchanged reading does not bring an earlier draw sequence back.
    void equalReadingsDoNotRepeat() {
        ReelRandom a(7);
        ReelRandom b(7);
        std::vector<int> first;
        for (int i = 0; i < 5; ++i) {
            first.push_back(a.drawOneTo(22, 99));
            QCOMPARE(b.drawOneTo(22, 99), first.back());
        }
        int repeats = 0;
        for (int game = 0; game < 1000; ++game) {
            std::vector<int> next;
            for (int i = 0; i < 5; ++i) next.push_back(a.drawOneTo(22, 99));
            repeats += next == first;
        }
        QCOMPARE(repeats, 0);
    }

    void oneToOne() {
        ReelRandom random;
        for (int i = 0; i < 100; ++i) QCOMPARE(random.drawOneTo(1, 5), 1);
    }
};

QTEST_APPLESS_MAIN(EngineRandomTest)
#include "engine_random_test.moc"
