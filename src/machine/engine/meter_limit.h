#pragma once
// Additions to the credit and to the player's totals, which are signed 32-bit
// meters: an addition that would carry a meter past its range is refused with
// a message and changes nothing.

#include <cstdint>
#include <initializer_list>

class QWidget;

namespace krovel {

struct MeterAddition {
    std::int32_t& meter;
    std::int64_t amount;
};

// True when every addition keeps its meter within the signed 32-bit range.
bool meterAdditionsFit(std::initializer_list<MeterAddition> additions);

// Tells the player that the meters cannot hold the amount.
void tellMeterLimit(QWidget* parent);

// Makes all the additions when they all fit; otherwise tells the player and
// changes nothing. True when they were made.
bool addToMeters(QWidget* parent, std::initializer_list<MeterAddition> additions);

}  // namespace krovel
