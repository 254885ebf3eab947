#pragma once
// Additions to the credit and to the player's totals, which are signed 32-bit
// meters: an addition that would carry a meter past its range is refused with
// a message that names the full meter and what the player can do, and
// changes nothing.

#include <QString>
#include <cstdint>
#include <initializer_list>
#include <optional>

class QWidget;

namespace krovel {

enum class Meter { Credit, TotalWon, TotalWagered, TotalInvested, GamesPlayed };

struct MeterAddition {
    std::int32_t& meter;
    std::int64_t amount;
    Meter which;
};

// The first meter that cannot take its addition, or nothing when all fit.
std::optional<Meter> fullMeter(std::initializer_list<MeterAddition> additions);
inline bool meterAdditionsFit(std::initializer_list<MeterAddition> additions) { return !fullMeter(additions); }

// Tells the player that `meter` cannot count that high, with `advice` in
// place of the meter's own advice when one is given.
void tellMeterFull(QWidget* parent, Meter meter, const QString& advice = QString());

// Makes all the additions when they all fit; otherwise tells the player and
// changes nothing. True when they were made.
bool addToMeters(QWidget* parent, std::initializer_list<MeterAddition> additions);

}  // namespace krovel
