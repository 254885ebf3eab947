#pragma once
// The windows' layouts give positions and sizes in twips: 15 twips to the pixel.

#include <QPoint>
#include <QRect>
#include <cmath>

namespace platform {

constexpr int TwipsPerPixel = 15;

// Twips to the nearest pixel (halves away from zero, so -45 twips is -3 px).
constexpr int px(int twips) {
    return twips >= 0 ? (twips + TwipsPerPixel / 2) / TwipsPerPixel
                      : -((-twips + TwipsPerPixel / 2) / TwipsPerPixel);
}
constexpr int twipsFromPx(int pixels) { return pixels * TwipsPerPixel; }

inline QRect rectTwips(int left, int top, int width, int height) {
    return QRect(px(left), px(top), px(width), px(height));
}
inline QPoint pointTwips(int x, int y) { return QPoint(px(x), px(y)); }

}  // namespace platform
