/*
 * Builds player records for tests, and saves a game state's player figures to its player file
 * through SavePlayerRecord.
 */
#include "support/player_records.h"

#include "players/player_globals.h"

namespace krovel::testing {

PlayerRecord playerRecord(const QString& name, std::int32_t games, std::int32_t wagered, std::int32_t won,
                          std::int32_t bank, std::int32_t invested, std::int16_t speed, std::int16_t counter) {
    PlayerRecord r;
    if (!name.isNull()) r.name = name;
    r.gamesPlayed = games;
    r.totalWagered = wagered;
    r.totalWon = won;
    r.bank = bank;
    r.totalInvested = invested;
    r.reelSpeed = speed;
    r.winCounterOn = counter;
    return r;
}

PlayerRecord seasonedPlayer(std::int32_t credit) {
    // With credit 500: bank 500 and invested 30500, so bank - invested is -30000, equal to won
    // 170000 minus wagered 200000.
    return playerRecord(QString(), 2000, 200000, 170000, credit, 30000 + credit, 1, 0);
}

bool savePlayerGlobals(const GameState& s, QString* error) {
    return SavePlayerRecord(s.playerFile, playerRecordOf(s), error);
}

}  // namespace krovel::testing
