#include "machine/owed_payments.h"

#include <algorithm>

#include "machine/credit.h"
#include "machine/engine/feature_totals.h"
#include "machine/gamble/gamble_draw.h"

namespace krovel {

namespace {

std::optional<Meter> payPendingBaseWin(GameState& s) {
    if (!s.baseWinPending) return std::nullopt;
    s.baseWinPending = false;
    if (const auto full = fullMeter({{s.bank, s.lastwin, Meter::Credit}})) return full;
    s.bank += s.lastwin;
    return std::nullopt;
}

// The trigger game's win is part of the feature total once the trigger game
// has handed over to the feature; before that its own settlement pays it
// (payPendingBaseWin, which comes first). The trigger game's win is already
// in the total won, booked with its game.
std::optional<Meter> payFeature(GameState& s) {
    if (!s.featurePending) return std::nullopt;
    s.featurePending = false;
    const FeatureTotals totals = featureTotalsOfKeptStops(s);
    const std::int64_t triggerGameShare = std::min<std::int64_t>(s.featurewin, totals.triggerGameWin);
    const std::int64_t toCredit = triggerGameShare + totals.freeGamesWin;
    if (const auto full = fullMeter({{s.bank, toCredit, Meter::Credit}, {s.totalWon, totals.freeGamesWin, Meter::TotalWon}}))
        return full;
    s.bank = *checkedAdd(s.bank, toCredit);
    s.totalWon = *checkedAdd(s.totalWon, totals.freeGamesWin);
    return std::nullopt;
}

std::optional<Meter> payGamble(GameState& s) {
    if (!s.gambleOpen) return std::nullopt;
    const std::int64_t owed = gambleOwed(s);
    s.gambleOpen = false;
    s.gambleSpinDecided = false;
    s.atrisk = 0;
    return payIntoCreditAndWon(s, owed);
}

}  // namespace

std::optional<Meter> payIntoCreditAndWon(GameState& s, std::int64_t amount) {
    if (const auto full = fullMeter({{s.bank, amount, Meter::Credit}, {s.totalWon, amount, Meter::TotalWon}}))
        return full;
    s.bank = *checkedAdd(s.bank, amount);
    s.totalWon = *checkedAdd(s.totalWon, amount);
    return std::nullopt;
}

std::int64_t gambleOwed(const GameState& s) {
    if (!s.gambleSpinDecided) return s.atrisk;
    return isRedPosition(s.ballpos) == s.guessOnRed ? 2 * std::int64_t{s.atrisk} : 0;
}

std::vector<RefusedPayment> payEverythingOwed(GameState& s) {
    std::vector<RefusedPayment> refused;
    if (const auto full = payPendingBaseWin(s)) refused.push_back({Owed::BaseWin, *full});
    if (const auto full = payFeature(s)) refused.push_back({Owed::Feature, *full});
    if (const auto full = payGamble(s)) refused.push_back({Owed::Gamble, *full});
    return refused;
}

}  // namespace krovel
