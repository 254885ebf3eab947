// The play click's headroom: a game is played only when every meter it books
// (the credit and the total won for the most the game can bring, feature
// included; the total wagered for its bet; the count of games for one more)
// can take it, at every bet. A game one unit short is refused and changes
// nothing; with exactly enough room it is played.

#include <QtTest>
#include <limits>

#include "machine/engine/core/game_bounds.h"
#include "players/player_globals.h"
#include "support/known_stops.h"
#include "support/machine_fixture.h"
#include "support/player_records.h"

using namespace krovel;
using krovel::testing::MachineFixture;
using krovel::testing::Stops;
using krovel::testing::NoWin;

namespace {

constexpr std::int32_t Max = std::numeric_limits<std::int32_t>::max();

enum class Booked { Credit, TotalWon, TotalWagered, Games };

// Ways button and play button of each stake.
struct StakeButtons {
    int ways, play, lines, bet;
};
constexpr StakeButtons OneLineAtOne = {1, 1, 1, 1};
constexpr StakeButtons TwentyLinesAtTwenty = {5, 6, 20, 20};

}  // namespace

Q_DECLARE_METATYPE(Booked)
Q_DECLARE_METATYPE(StakeButtons)

class PlayHeadroomTest : public QObject {
    Q_OBJECT
private slots:
    void everyBookedMeterHasRoom_data() {
        QTest::addColumn<Booked>("meter");
        QTest::addColumn<StakeButtons>("stake");
        QTest::addColumn<bool>("enough");
        const std::pair<const char*, Booked> meters[] = {{"credit", Booked::Credit},
                                                         {"total won", Booked::TotalWon},
                                                         {"total wagered", Booked::TotalWagered},
                                                         {"games", Booked::Games}};
        const std::pair<const char*, StakeButtons> stakes[] = {{"1 line at 1", OneLineAtOne},
                                                               {"20 lines at 20", TwentyLinesAtTwenty}};
        for (const auto& [meterName, meter] : meters)
            for (const auto& [stakeName, stake] : stakes)
                for (const bool enough : {true, false})
                    QTest::addRow("%s, %s, %s", meterName, stakeName, enough ? "exactly enough room" : "one short")
                        << meter << stake << enough;
    }
    void everyBookedMeterHasRoom() {
        QFETCH(Booked, meter);
        QFETCH(StakeButtons, stake);
        QFETCH(bool, enough);
        const std::int64_t best = highestGameTotal(stake.lines, stake.bet);
        const std::int64_t needed = meter == Booked::TotalWagered ? stake.lines * stake.bet
                                    : meter == Booked::Games      ? 1
                                                                  : best;
        const auto nearLimit = static_cast<std::int32_t>(Max - needed + (enough ? 0 : 1));

        PlayerRecord r = krovel::testing::seasonedPlayer(100000);
        switch (meter) {
            case Booked::Credit: r.bank = nearLimit; break;
            case Booked::TotalWon: r.totalWon = nearLimit; break;
            case Booked::TotalWagered: r.totalWagered = nearLimit; break;
            case Booked::Games: r.gamesPlayed = nearLimit; break;
        }
        MachineFixture m;
        m.writePlayer(playerFileName(1), r);
        m.start();
        const PlayerRecord before = playerRecordOf(m.state());
        m.window().ways[stake.ways]->press();
        m.playWithStops(stake.play, NoWin);
        const PlayerRecord after = playerRecordOf(m.state());
        if (enough) {
            QCOMPARE(after.gamesPlayed, before.gamesPlayed + 1);
            QCOMPARE(after.totalWagered, before.totalWagered + stake.lines * stake.bet);
            QVERIFY(m.messages.empty());
        } else {
            QVERIFY(after == before);
            QCOMPARE(m.messages.size(), std::size_t(1));
            QVERIFY2(m.messages[0].text.contains(QStringLiteral("cannot count that high")), qPrintable(m.messages[0].text));
        }
        QVERIFY(after.gamesPlayed >= 0 && after.totalWagered >= 0 && after.totalWon >= 0 && after.bank >= 0);
    }
};

QTEST_MAIN(PlayHeadroomTest)
#include "play_headroom_test.moc"
