#pragma once
// The fonts the windows are laid out for. Where the named family is not
// installed, a condensed sans-serif stands in: it keeps the texts within the
// labels and buttons sized for the narrower named fonts.

#include <QFont>

namespace krovel {

inline QFont windowFont(const char* family, double pointSize, bool bold = false) {
    QFont font;
    font.setFamilies({QString::fromLatin1(family), QStringLiteral("DejaVu Sans Condensed")});
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

}  // namespace krovel
