#pragma once
// Where the controls of the main window lie, in twips, and how the meters look.

#include <QRgb>
#include <array>

namespace krovel {

class krovel;

constexpr int ClientWidth = 9645;
constexpr int ClientHeight = 6675;

struct Rect {
    int left, top, width, height;
};

// The meters keep their laid-out left and top. The credit meters and the win meter
// are as wide as their longest figure in their face, inside their boxes of the
// meter panel (meter_panel.h): the credit any signed 32-bit value, "-2147483648"
// and "$ -21474836.48"; the win never negative, up to "2147483647" and
// "$ 21474836.47" (its dollar twin in the smallest dollar face, dollar_meter.h).
// The last bet is at most 400 credits, "400" and "$ 4", and keeps its laid-out sizes.
constexpr Rect PanelBankRect{795, 195, 1800, 405};
constexpr Rect LabWinRect{3495, 195, 120, 405};
constexpr int LabWinGrownWidth = 1560;
constexpr Rect LabLastRect{5200, 200, 1080, 330};
constexpr Rect LblLastRect{6720, 0, 735, 255};
constexpr Rect LblWinRect{4080, 0, 855, 255};
constexpr Rect LblCreditRect{2040, 0, 1095, 255};

// Index 1..6 of the play buttons (1..5 also the line buttons); the lines of each
// line button and the bet per line of each play button.
constexpr std::array<int, 7> ButtonLefts = {0, 135, 1450, 2770, 4090, 5415, 6735};
constexpr std::array<int, 6> LinesOfWaysButton = {0, 1, 5, 10, 15, 20};
constexpr std::array<int, 7> BetOfPlayButton = {0, 1, 2, 3, 5, 10, 20};
constexpr std::array<int, 6> ReelWindowLefts = {0, 810, 2430, 4050, 5670, 7290};

constexpr int LineTabSize = 450;
constexpr int LineTabLeft(int line) { return line <= 10 ? 120 : 9040; }
constexpr std::array<int, 21> LineTabTops = {0,    3010, 1090, 4450, 610,  4930, 1570, 3970, 2050, 2530, 3490,
                                             2050, 610,  3970, 1090, 2530, 4450, 3010, 1570, 4930, 3490};

// How a meter's figures look: their colour on the picture behind (the meters
// have no background of their own) and, unless the meter has its own, their face.
struct MeterFace {
    QRgb colour;
    const char* family;  // nullptr: the meter's own face
    int pixels;
    bool bold;
};
constexpr MeterFace CoinMeterFace = {0xffe14a, "DejaVu Sans Mono", 17, true};
// The dollar twins share the top edge of their boxes with the captions; their
// faces are the dollar meter's own.
constexpr MeterFace DollarMeterFace = {0x7cf27c, nullptr, 0, false};
constexpr const char* PanelStyle =
    "QLabel { color: #ffff80; background: #8b0000; border: 3px outset #d04040; font: bold 18px 'DejaVu Sans'; }";

// The gamble panel with its wheel, balls and buttons (built by the gamble).
void buildGamblePanel(krovel& w, QWidget* client);
void loadGamblePictures(krovel& w);

}  // namespace krovel
