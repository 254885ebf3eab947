#pragma once
// The meter panel along the top of the cabinet picture: the box each meter reads in.
// The picture is drawn from this table, and the meters' labels are laid out to show
// their longest figures inside these boxes.

#include <array>

namespace krovel {

struct MeterBox {
    const char* caption;
    int left, right;  // twips of the main window
};

// CREDIT holds PANELBANK and Lblcredit, WIN holds LABWIN and lblwin, LAST BET holds
// LABLAST and lbllast.
constexpr std::array<MeterBox, 3> MeterBoxes = {{
    {"CREDIT", 690, 3390},
    {"WIN", 3420, 5145},
    {"LAST BET", 5160, 7800},
}};
constexpr int MeterPanelBottom = 690;  // twips; the boxes stand from the top to a little above it

}  // namespace krovel
