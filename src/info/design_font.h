#pragma once
// The fonts the windows were designed with. Where the design's family is not
// installed, a condensed sans-serif stands in: it keeps the texts within the
// labels and buttons laid out for the narrower design fonts.

#include <QFont>

namespace krovel {

inline QFont designFont(const char* family, double pointSize, bool bold = false) {
    QFont font;
    font.setFamilies({QString::fromLatin1(family), QStringLiteral("DejaVu Sans Condensed")});
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

}  // namespace krovel
