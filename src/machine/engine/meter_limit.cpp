#include "machine/engine/meter_limit.h"

#include <QString>

#include "machine/credit.h"
#include "platform/message_box.h"

namespace krovel {

bool meterAdditionsFit(std::initializer_list<MeterAddition> additions) {
    for (const MeterAddition& a : additions)
        if (!checkedAdd(a.meter, a.amount)) return false;
    return true;
}

void tellMeterLimit(QWidget* parent) {
    platform::showMessage(parent, QStringLiteral("RADAZ_IZIVER"),
                          QStringLiteral("Sorry... The meters cannot count that high.\r"
                                         "They stop at 2147483647 credits."),
                          platform::MessageIcon::Information);
}

bool addToMeters(QWidget* parent, std::initializer_list<MeterAddition> additions) {
    if (!meterAdditionsFit(additions)) {
        tellMeterLimit(parent);
        return false;
    }
    for (const MeterAddition& a : additions) a.meter = *checkedAdd(a.meter, a.amount);
    return true;
}

}  // namespace krovel
