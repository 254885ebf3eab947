// The winning-line display: the tick of Timer1 shows the winning lines one
// after another, nine ticks each, pass after pass. A shown line has its six
// segments drawn in its colour, its tab blinking against them and the cells
// of its win blinking with them. While the feature runs, the display also
// arms the feature timer that brings the next free game.

#include <QColor>
#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>

#include "machine/engine/core/pay_lines.h"
#include "machine/main_window.h"
#include "platform/clock.h"
#include "presentation/line_drawing.h"

namespace krovel {

namespace {

constexpr int TicksPerLine = 9;
constexpr int TickPauseMs = 150;
constexpr std::int16_t FeatureRunning = 2;  // featuretrigger while the feature is on
// Feature timer pause per unit of featuredelay.
constexpr int FeaturePauseNoLineMs = 2000;
constexpr int FeaturePausePerPassMs = 1000;

// The reels whose cell on the line blinks, by win kind.
struct BlinkingReels {
    std::int16_t kind;
    int first, last;
};
constexpr std::array<BlinkingReels, 5> BlinkingReelsByKind = {{
    {3, 1, 3},  // three from reel 1
    {4, 1, 4},  // four from reel 1
    {5, 1, 5},  // five
    {7, 3, 5},  // three from reel 5
    {8, 2, 5},  // four from reel 5
}};

// Any other kind blinks no cell.
BlinkingReels blinkingReels(std::int16_t kind) {
    for (const BlinkingReels& r : BlinkingReelsByKind)
        if (r.kind == kind) return r;
    return {kind, 1, 0};
}

}  // namespace

void krovel::Timer1_Timer() {
    // The tick's pause counts from here: drawing and the events handled
    // inside the tick come out of it.
    platform::Pacer pacer;
    // The machine has twenty lines; a larger count never indexes past them.
    const int lastLine = std::min<int>(s.lines, LineCount);
    const auto won = [this](int line) { return s.winline[line] > 0; };

    int winning = 0;
    for (int k = 1; k <= lastLine; ++k)
        if (won(k)) ++winning;
    if (winning == 0) {
        Timer1->setEnabled(false);
        if (s.featuretrigger == FeatureRunning) Timerfeature->arm(s.featuredelay * FeaturePauseNoLineMs);
        return;
    }

    ++s.flashcount;
    ++s.flashon;

    // Choose the line to show. A curline outside 1..lines starts a new pass,
    // so it is always brought back before it indexes anything.
    for (;;) {
        if (s.curline > lastLine || s.curline < 1) {
            // Nothing reads the pass count; past its range it starts again at 0.
            s.linepasses = s.linepasses == std::numeric_limits<std::int16_t>::max()
                               ? std::int16_t{0}
                               : static_cast<std::int16_t>(s.linepasses + 1);
            s.curline = 1;
            s.flashcount = 1;
            if (s.featuretrigger == FeatureRunning) Timerfeature->arm(s.featuredelay * FeaturePausePerPassMs);
        } else if (!won(s.curline) || s.flashcount > TicksPerLine) {
            ++s.curline;
            s.flashcount = 1;
        } else {
            break;
        }
    }

    // The phase alternates tick by tick; a line's last tick is always dark,
    // so the next line starts from a clean drawing.
    if (s.flashon > 1) s.flashon = 0;
    if (s.flashcount == TicksPerLine) s.flashon = 0;
    const bool lit = s.flashon != 0;

    const int line = s.curline;
    const QColor colour = QColor::fromRgb(LineDrawings[line - 1].colour);
    const std::array<Segment, 6> segments = lineSegments(line);
    for (int i = 1; i <= 6; ++i) {
        const Segment& g = segments[i - 1];
        showLineShape(i, LineShape{g.x1, g.y1, g.x2, g.y2, colour, lit});
    }
    l[line]->setVisible(s.flashon != 1);

    // The flying dove's lamp stays shown in both phases.
    const BlinkingReels reels = blinkingReels(s.wintype[line]);
    for (int r = reels.first; r <= reels.last; ++r) {
        const int cell = lineCell(line, r);
        flasher[cell]->setVisible(lit);
        if (cell == s.dovecell) flasher[cell]->show();
    }

    platform::doEvents();
    pacer.pause(TickPauseMs);
}

}  // namespace krovel
