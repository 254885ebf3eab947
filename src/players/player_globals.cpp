#include "players/player_globals.h"

namespace krovel {

PlayerRecord playerRecordOf(const GameState& s) {
    PlayerRecord r;
    r.name = s.playerName;
    r.gamesPlayed = s.gamesPlayed;
    r.bank = s.bank;
    r.totalWon = s.totalWon;
    r.totalWagered = s.totalWagered;
    r.totalInvested = s.totalInvested;
    r.reelSpeed = s.reelSpeed;
    r.winCounterOn = s.winCounterOn;
    return r;
}

void applyPlayerRecord(GameState& s, const PlayerRecord& r) {
    s.playerName = r.name;
    s.gamesPlayed = r.gamesPlayed;
    s.bank = r.bank;
    s.totalWon = r.totalWon;
    s.totalWagered = r.totalWagered;
    s.totalInvested = r.totalInvested;
    s.reelSpeed = r.reelSpeed;
    s.winCounterOn = r.winCounterOn;
}

bool LoadPlayerRecord(GameState& s, QString* error) {
    PlayerRecord record;
    if (!LoadPlayerRecord(s.playerFile, record, error)) return false;
    applyPlayerRecord(s, record);
    return true;
}

bool SavePlayerRecord(const GameState& s, QString* error) {
    return SavePlayerRecord(s.playerFile, playerRecordOf(s), error);
}

}  // namespace krovel
