/*
 * Checks additions to the signed 32-bit meters before making any: fullMeter asks checkedAdd about
 * each addition in turn, tellMeterFull words a refusal from a per-meter text table, and
 * addToMeters joins the two so the additions are made together or the player is told and nothing
 * changes.
 */
#include "machine/engine/meter_limit.h"

#include <array>
#include <cstddef>

#include "machine/credit.h"
#include "platform/message_box.h"

namespace krovel {

namespace {

// One meter's wording: its name and unit fill the message, and its advice is used when the caller
// passes none.
struct MeterText {
    const char* name;
    const char* unit;
    const char* advice;
};

// By Meter.
constexpr std::array<MeterText, 5> MeterTexts = {{
    {"credit meter", "credits", "Please collect the credit, then play on."},
    {"player's total won", "credits", "Please choose another player in Options to start new totals."},
    {"player's total wagered", "credits", "Please choose another player in Options to start new totals."},
    {"player's total put in", "credits", "Please collect the credit or choose another player in Options."},
    {"count of games played", "games", "Please choose another player in Options to start new totals."},
}};

}  // namespace

std::optional<Meter> fullMeter(std::initializer_list<MeterAddition> additions) {
    // Each addition is checked against its meter as it stands now, not as earlier additions in the
    // list would leave it.
    for (const MeterAddition& a : additions)
        if (!checkedAdd(a.meter, a.amount)) return a.which;
    return std::nullopt;
}

void tellMeterFull(QWidget* parent, Meter meter, const QString& advice) {
    // The table is indexed by the enum's value, so its rows must follow Meter's declaration order,
    // Credit at 0 and GamesPlayed at 4.
    const MeterText& text = MeterTexts[static_cast<std::size_t>(meter)];
    platform::showMessage(parent, QStringLiteral("RADAZ_IZIVER"),
                          QStringLiteral("Sorry... The %1 cannot count that high: it stops at 2147483647 %2.\r%3")
                              .arg(QLatin1String(text.name), QLatin1String(text.unit),
                                   advice.isEmpty() ? QLatin1String(text.advice) : advice),
                          platform::MessageIcon::Information);
}

bool addToMeters(QWidget* parent, std::initializer_list<MeterAddition> additions) {
    if (const auto full = fullMeter(additions)) {
        // The meter's own advice is used, since none is passed.
        tellMeterFull(parent, *full);
        return false;
    }
    // Applied only after fullMeter found every addition fitting.
    for (const MeterAddition& a : additions) a.meter = *checkedAdd(a.meter, a.amount);
    return true;
}

}  // namespace krovel
