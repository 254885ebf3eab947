/*
 * Fits each figure by shrinking a copy of the normal bold face, never the face currently set.
 */
#include "machine/dollar_meter.h"

#include <QFontMetrics>

namespace krovel {

DollarMeter::DollarMeter(QWidget* parent) : QLabel(parent), m_normal(QString::fromLatin1(DollarFaceFamily)) {
    m_normal.setBold(true);
    m_normal.setPixelSize(DollarFacePixels);
    setFont(m_normal);
}

void DollarMeter::setText(const QString& text) {
    QFont face = m_normal;
    const int room = contentsRect().width();
    // Stops at the first size whose width fits, or at the smallest size, which is kept even if the
    // text still overflows.
    for (int size = DollarFacePixels; size > SmallestDollarFacePixels && QFontMetrics(face).horizontalAdvance(text) > room;)
        face.setPixelSize(--size);
    if (face != font()) setFont(face);
    QLabel::setText(text);
}

}  // namespace krovel
