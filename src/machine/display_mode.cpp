#include "machine/display_mode.h"

#include "platform/screen_mode.h"

#include <cmath>
#include <limits>

namespace {

// Rounds to the nearest whole number, halves to the even one (std::nearbyint
// in the default rounding mode; qRound would round halves away from zero).
std::optional<int> wholePixels(double value) {
    const double rounded = std::nearbyint(value);
    if (!std::isfinite(rounded) || rounded < 0 || rounded > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(rounded);
}

void requestDisplayMode(double X, double Y) {
    const auto size = requestedDisplaySize(X, Y);
    if (!size) return;
    if (size->isNull()) {
        platform::restoreScreenMode();
    } else {
        platform::changeScreenMode(size->width(), size->height());
    }
}

}  // namespace

std::optional<QSize> requestedDisplaySize(double X, double Y) {
    const auto width = wholePixels(X);
    const auto height = wholePixels(Y);
    if (!width || !height) return std::nullopt;
    return QSize(*width, *height);
}

void ChangeRes(float X, float Y) { requestDisplayMode(X, Y); }

void RestoreRes(double X, double Y) { requestDisplayMode(X, Y); }
