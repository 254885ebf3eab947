// The frame animations in the cell lamps: the scatter animation (Timer2) on
// every scatter cell, and the flying wild (Timer4) on the dove's cell. Both
// are one tick that differs only in its data.

#include <QLabel>
#include <QPixmap>
#include <array>
#include <cstdint>

#include "machine/engine/core/pay_lines.h"
#include "machine/main_window.h"

namespace krovel {

namespace {

// What tells the two lamp animations apart.
struct LampAnimation {
    std::int16_t& frame;                         // frame counter
    int lastFrame;                               // frames run 1..lastFrame, then 1 again
    const std::array<std::int16_t, 6>& cells;    // by reel: the cell that plays, 0 for none
    const QPixmap* pictures;                     // picture set, numbered from 1
};

constexpr int ScatterLastFrame = 14;  // picture 15 is the bare cell, never animated
constexpr int FlyingWildLastFrame = 29;
static_assert(ScatterLastFrame < std::tuple_size_v<decltype(krovel::ImageList1)>);
static_assert(FlyingWildLastFrame < std::tuple_size_v<decltype(krovel::ImageList2)>);

void tick(const LampAnimation& a, const std::array<QLabel*, 16>& lamps) {
    ++a.frame;
    if (a.frame < 1 || a.frame > a.lastFrame) a.frame = 1;
    for (int r = 1; r <= ReelCount; ++r) {
        const int cell = a.cells[r];
        // An entry that is not one of the reel's own cells is ignored.
        if (!isCellOfReel(cell, r)) continue;
        lamps[cell]->setPixmap(a.pictures[a.frame]);
        lamps[cell]->show();
    }
}

}  // namespace

void krovel::Timer2_Timer() { tick({scatterframe, ScatterLastFrame, s.scattercell, ImageList1.data()}, flasher); }

void krovel::Timer4_Timer() { tick({s.doveframe, FlyingWildLastFrame, s.dovepos, ImageList2.data()}, flasher); }

}  // namespace krovel
