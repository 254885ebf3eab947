#pragma once
// Credits: whole numbers of credits in signed 32 bits, one credit a cent.

#include <QString>
#include <cstdint>
#include <limits>
#include <optional>

namespace krovel {

// a + b when it fits the signed 32-bit range, else nothing.
inline std::optional<std::int32_t> checkedAdd(std::int32_t a, std::int64_t b) {
    const std::int64_t sum = static_cast<std::int64_t>(a) + b;
    if (sum > std::numeric_limits<std::int32_t>::max() || sum < std::numeric_limits<std::int32_t>::min())
        return std::nullopt;
    return static_cast<std::int32_t>(sum);
}

// Credits as plain digits, a minus sign before a negative value.
inline QString creditDigits(std::int64_t credits) { return QString::number(credits); }

// The dollar twin of a meter: "$ " and credits / 100 in general number
// format, with no fixed decimals (1250 is "$ 12.5", 5 is "$ 0.05", 0 is "$ 0").
QString moneyText(std::int64_t credits);

}  // namespace krovel
