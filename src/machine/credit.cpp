/*
 * Splits the magnitude into whole dollars and cents, dropping a zero second cent digit: 1250 gives
 * "12.5".
 */
#include "machine/credit.h"

namespace krovel {

QString moneyText(std::int64_t credits) {
    const bool negative = credits < 0;
    // Adding one after negating credits + 1 avoids negating INT64_MIN, which overflows: -5 gives 4
    // + 1 = 5.
    const std::uint64_t magnitude = negative ? static_cast<std::uint64_t>(-(credits + 1)) + 1u
                                             : static_cast<std::uint64_t>(credits);
    QString text = QString::number(magnitude / 100);
    const unsigned cents = static_cast<unsigned>(magnitude % 100);
    if (cents != 0) {
        text += QLatin1Char('.');
        text += QLatin1Char(static_cast<char>('0' + cents / 10));
        if (cents % 10 != 0) text += QLatin1Char(static_cast<char>('0' + cents % 10));
    }
    return QStringLiteral("$ ") + (negative ? QStringLiteral("-") : QString()) + text;
}

}  // namespace krovel
