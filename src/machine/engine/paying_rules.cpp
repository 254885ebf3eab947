#include "machine/engine/paying_rules.h"

#include <algorithm>

#include "machine/credit.h"
#include "machine/engine/core/evaluation.h"
#include "machine/engine/core/reel_outcome.h"
#include "machine/engine/core/settlement_math.h"
#include "machine/engine/feature_totals.h"
#include "machine/gamble/gamble_draw.h"

namespace krovel {

namespace {

std::int32_t totalBetOf(const GameState& s) { return Stake{s.lines, s.betperline}.totalBet(); }

// Pays `amount` into the credit and the total won, both or, when a meter
// cannot take it, neither: the meter that refused.
std::optional<Meter> payIntoCreditAndWon(GameState& s, std::int64_t amount) {
    if (const auto full = fullMeter({{s.bank, amount, Meter::Credit}, {s.totalWon, amount, Meter::TotalWon}}))
        return full;
    s.bank = *checkedAdd(s.bank, amount);
    s.totalWon = *checkedAdd(s.totalWon, amount);
    return std::nullopt;
}

void closeGamble(GameState& s) {
    s.gambleOpen = false;
    s.gambleSpinDecided = false;
    s.atrisk = 0;
}

bool guessWins(const GameState& s) { return isRedPosition(s.ballpos) == s.guessOnRed; }

std::optional<Meter> payGamble(GameState& s) {
    if (!s.gambleOpen) return std::nullopt;
    const std::int64_t owed = gambleOwed(s);
    closeGamble(s);
    return payIntoCreditAndWon(s, owed);
}

}  // namespace

bool bookBaseGame(GameState& s) {
    const std::int32_t totalBet = totalBetOf(s);
    s.totalWon += s.lastwin;
    s.totalWagered += totalBet;
    s.gamesPlayed += 1;
    s.bank -= totalBet;
    s.baseWinPending = true;
    // The verdict depends only on the booking.
    const bool stands = !regulate(s.featuretrigger, s.betperline, s.totalWon, s.totalWagered).voids;
    if (stands && s.featuretrigger == FeatureTriggered) s.featurePending = true;
    return stands;
}

void voidBaseGame(GameState& s) {
    const std::int32_t totalBet = totalBetOf(s);
    s.featuretrigger = 0;
    s.totalWagered -= totalBet;
    s.totalWon -= s.lastwin;
    s.bank += totalBet;
    s.gamesPlayed -= 1;
    s.lastwin = 0;
    s.scatters = 0;
    s.baseWinPending = false;
}

std::optional<Meter> payBaseWin(GameState& s) {
    if (!s.baseWinPending) return std::nullopt;
    s.baseWinPending = false;
    if (const auto full = fullMeter({{s.bank, s.lastwin, Meter::Credit}})) return full;
    s.bank += s.lastwin;
    return std::nullopt;
}

void handWinToFeature(GameState& s) {
    s.featurewin += s.lastwin;
    s.baseWinPending = false;
}

std::optional<Meter> payFeature(GameState& s) {
    if (!s.featurePending) return std::nullopt;
    s.featurePending = false;
    const FeatureTotals totals = featureTotalsOfKeptStops(s);
    // The feature total starts with the trigger game's win at the hand-over
    // and only grows; before the hand-over it is 0.
    const std::int64_t triggerGameShare = std::min<std::int64_t>(s.featurewin, totals.triggerGameWin);
    const std::int64_t toCredit = triggerGameShare + totals.freeGamesWin;
    if (const auto full = fullMeter({{s.bank, toCredit, Meter::Credit}, {s.totalWon, totals.freeGamesWin, Meter::TotalWon}}))
        return full;
    s.bank = *checkedAdd(s.bank, toCredit);
    s.totalWon = *checkedAdd(s.totalWon, totals.freeGamesWin);
    return std::nullopt;
}

void openGamble(GameState& s) {
    s.atrisk = s.featuretotal > 0 ? s.featuretotal : s.lastwin;
    s.featuretotal = 0;
    // The stake was paid into the credit and the total won just before the
    // gamble was offered, so taking it out of both stays in range.
    s.bank -= s.atrisk;
    s.totalWon -= s.atrisk;
    s.gambleOpen = true;
}

std::optional<Meter> meterTooFullForDoubledWin(GameState& s) {
    const std::int64_t doubled = 2 * std::int64_t{s.atrisk};
    return fullMeter({{s.bank, doubled, Meter::Credit}, {s.totalWon, doubled, Meter::TotalWon}});
}

void decideGuess(GameState& s, int position, bool onRed) {
    s.ballpos = static_cast<std::int16_t>(position);
    s.guessOnRed = onRed;
    s.gambleSpinDecided = true;
}

bool endGuess(GameState& s) {
    const bool won = guessWins(s);
    s.gambleSpinDecided = false;
    if (won)
        s.atrisk *= 2;  // a guess is played only when the double fits
    else
        closeGamble(s);  // the stake left the credit and the total won at the opening
    return won;
}

std::optional<Meter> takeWin(GameState& s) {
    if (const auto full = payIntoCreditAndWon(s, s.atrisk)) return full;
    closeGamble(s);
    return std::nullopt;
}

std::int64_t gambleOwed(const GameState& s) {
    if (!s.gambleSpinDecided) return s.atrisk;
    return guessWins(s) ? 2 * std::int64_t{s.atrisk} : 0;
}

std::vector<RefusedPayment> payEverythingOwed(GameState& s) {
    std::vector<RefusedPayment> refused;
    if (const auto full = payBaseWin(s)) refused.push_back({Owed::BaseWin, *full});
    if (const auto full = payFeature(s)) refused.push_back({Owed::Feature, *full});
    if (const auto full = payGamble(s)) refused.push_back({Owed::Gamble, *full});
    return refused;
}

}  // namespace krovel
