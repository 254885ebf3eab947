#pragma once
// Names of the symbol pictures in the resources: ":/pictures/symbols/<stem>.png",
// with "_dove" after the stem for a symbol that carries the dove mark
// (for example ":/pictures/symbols/dragon_dove.png").

#include <QString>
#include <array>

#include "machine/engine/core/reel_strips.h"

namespace krovel {

// SymbolPictureStems[index(symbol)]
constexpr std::array<const char*, SymbolCount> SymbolPictureStems = {
    "jack", "queen", "king", "nine", "wand", "flower", "castle", "crystal", "hourglass", "dragon", "wizard", "snowglobe",
};

// The picture's path below the resource root, e.g. "pictures/symbols/wand_dove.png".
inline QString symbolPictureName(StripPosition position) {
    return QStringLiteral("pictures/symbols/") + QLatin1String(SymbolPictureStems[index(position.symbol)]) +
           (position.dove ? QStringLiteral("_dove.png") : QStringLiteral(".png"));
}

}  // namespace krovel
