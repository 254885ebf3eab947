/*
 * Builds one list of distinct strip pictures and uses it twice. The list holds every symbol
 * without a dove, then each symbol-and-dove pair the strips use that is not already listed.
 * writeSymbolPictures writes each entry as its own file, and writeReelStrips stacks them into one
 * tall picture per reel, one cell per slot. Because both walk the same list, every picture a strip
 * uses is also written on its own.
 */
#include "reel_strip_art.h"

#include <QPainter>
#include <vector>

#include "asset_writer.h"
#include "assets/symbol_pictures.h"
#include "cell_background.h"
#include "symbol_art.h"

namespace assetgen {
namespace {

using krovel::ReelCount;
using krovel::StripPosition;
using krovel::StripSlotCount;

// The strip pictures are 2899 px high: the last slot loses its bottom row.
constexpr int StripPictureHeight = 2899;

// Every picture the strips need: the twelve symbols, then each dove-marked
// position in the order the strips first show it.
std::vector<StripPosition> stripPictures() {
    std::vector<StripPosition> all;
    // The plain symbols come first, in enum order, so a plain slot always matches one of them.
    for (int s = 0; s < krovel::SymbolCount; ++s) all.push_back({static_cast<krovel::Symbol>(s), false});
    for (int reel = 1; reel <= ReelCount; ++reel)
        for (int slot = 0; slot < StripSlotCount; ++slot) {
            const StripPosition at = krovel::stripSlot(reel, slot);
            bool known = false;
            // A linear search skips pairs already seen and keeps the order of first appearance,
            // starting with reel 1.
            for (const StripPosition& seen : all) known = known || (seen.symbol == at.symbol && seen.dove == at.dove);
            if (!known) all.push_back(at);
        }
    return all;
}

}  // namespace

void writeSymbolPictures(const AssetWriter& out) {
    for (const StripPosition& position : stripPictures())
        out.picture(symbolPicture(position), krovel::symbolPictureName(position));
}

void writeReelStrips(const AssetWriter& out) {
    const std::vector<StripPosition> kinds = stripPictures();
    std::vector<QImage> pictures;
    for (const StripPosition& position : kinds) pictures.push_back(symbolPicture(position));
    // Every strip slot was added to kinds when the list was built, so this search always stops on
    // a match.
    auto pictureOf = [&](StripPosition at) -> const QImage& {
        std::size_t i = 0;
        while (kinds[i].symbol != at.symbol || kinds[i].dove != at.dove) ++i;
        return pictures[i];
    };
    for (int reel = 1; reel <= ReelCount; ++reel) {
        // Slot k is drawn at y = k × CellSize, and anything below StripPictureHeight is cut off.
        QImage strip(CellSize, StripPictureHeight, QImage::Format_RGB32);
        QPainter p(&strip);
        for (int slot = 0; slot < StripSlotCount; ++slot)
            p.drawImage(0, slot * CellSize, pictureOf(krovel::stripSlot(reel, slot)));
        p.end();
        out.picture(strip, QStringLiteral("pictures/reel%1.argb").arg(reel));
    }
}

}  // namespace assetgen
