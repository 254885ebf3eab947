/*
 * Converts between the player globals in GameState and a PlayerRecord, and loads the current
 * player's slot file into the globals. One template lists each field beside its global, and both
 * directions pass it a lambda that copies one way, so the pairing is written only once.
 */
#include "players/player_globals.h"

namespace krovel {

namespace {

// Pairs each field of the record with its player global, in record order.
template <typename Record, typename State, typename Copy>
void pairPlayerFields(Record& record, State& s, Copy copy) {
    copy(record.name, s.playerName);
    copy(record.gamesPlayed, s.gamesPlayed);
    copy(record.bank, s.bank);
    copy(record.totalWon, s.totalWon);
    copy(record.totalWagered, s.totalWagered);
    copy(record.totalInvested, s.totalInvested);
    copy(record.reelSpeed, s.reelSpeed);
    copy(record.winCounterOn, s.winCounterOn);
}

}  // namespace

PlayerRecord playerRecordOf(const GameState& s) {
    PlayerRecord record;
    pairPlayerFields(record, s, [](auto& field, const auto& global) { field = global; });
    return record;
}

void applyPlayerRecord(GameState& s, const PlayerRecord& record) {
    // The record is const and the state is not, so the lambda reads each field and writes its
    // global.
    pairPlayerFields(record, s, [](const auto& field, auto& global) { global = field; });
}

bool LoadPlayerRecord(GameState& s, QString* error) {
    PlayerRecord record;
    // Decodes into a local record first, so a failed load returns before any global is touched.
    if (!LoadPlayerRecord(s.playerFile, record, error)) return false;
    applyPlayerRecord(s, record);
    return true;
}

}  // namespace krovel
