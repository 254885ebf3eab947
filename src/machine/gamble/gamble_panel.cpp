// The gamble panel `pandouble`: the red and black wheel with its sixteen ball
// boxes, the amount at risk and the buttons RED, TAKE  WIN and BLACK.

#include <QPushButton>

#include "assets/ball_boxes.h"
#include "assets/screen_pictures.h"
#include "machine/main_window.h"
#include "machine/main_window_layout.h"
#include "platform/twips.h"

namespace krovel {

namespace {

using platform::rectTwips;

// The panel has a sunken border of two pixels; inside it the client area is
// exactly the 240 x 310 wheel picture, and the positions of the controls on
// the panel count from the client area's corner.
constexpr int PanelBorder = 2;

// The three buttons along the bottom of the panel (twips).
struct GambleButton {
    const char* text;
    int left, width;
    const char* colour;
    QPushButton* krovel::*control;
    void (krovel::*click)();
};
constexpr int ButtonTop = 3960, ButtonHeight = 375;
constexpr std::array<GambleButton, 3> GambleButtons = {{
    {"RED", 360, 795, "#c00000", &krovel::betred, &krovel::betred_Click},
    {"TAKE  WIN", 1250, 1200, "#000000", &krovel::cancelbet, &krovel::cancelbet_Click},
    {"BLACK", 2520, 800, "#000000", &krovel::betblack, &krovel::betblack_Click},
}};

constexpr const char* GambleButtonStyle =
    "QPushButton { font: bold 11px 'DejaVu Sans'; border: 2px outset #c0c0c0; background: #e0e0e0; }"
    "QPushButton:pressed { border-style: inset; }"
    "QPushButton:disabled { color: #808080; }";

// A rectangle of the client area in the panel's own coordinates.
QRect onPanel(int left, int top, int width, int height) {
    return rectTwips(left, top, width, height).translated(PanelBorder, PanelBorder);
}

}  // namespace

void buildGamblePanel(krovel& w, QWidget* client) {
    auto* panel = new QLabel(client);
    panel->setGeometry(rectTwips(3000, 720, 3660, 4710));
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setLineWidth(PanelBorder);
    // The wheel picture lies at the client area's corner, where the ball
    // pictures were cut from it; amber shows only if the picture is missing.
    panel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    panel->setAutoFillBackground(true);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, QColor(0xd8, 0x84, 0x08));
    panel->setPalette(palette);
    panel->hide();
    w.pandouble = panel;

    // The ball boxes are the pieces of the wheel that the ball pictures were cut from.
    for (int k = 1; k <= BallPositionCount; ++k) {
        const BallBox& box = BallBoxes[k - 1];
        w.ball[k] = new QLabel(panel);
        w.ball[k]->setGeometry(onPanel(box.left, box.top, box.width, box.height));
        w.ball[k]->hide();
    }
    w.risklab = new QLabel(panel);
    w.risklab->setGeometry(onPanel(360, 3360, 2895, 375));
    w.risklab->setAlignment(Qt::AlignCenter);
    // Yellow on a dark band, so that it reads against the amber.
    platform::setStyleSheetWhenShown(*w.risklab, QStringLiteral(
        "QLabel { color: #ffff00; background: rgba(64, 16, 0, 180); border-radius: 4px; font: bold 15px 'DejaVu Sans'; }"));
    for (const GambleButton& b : GambleButtons) {
        auto* button = new QPushButton(QString::fromLatin1(b.text), panel);
        button->setGeometry(onPanel(b.left, ButtonTop, b.width, ButtonHeight));
        button->setFocusPolicy(Qt::NoFocus);
        platform::setStyleSheetWhenShown(*button, QString::fromLatin1(GambleButtonStyle) +
                                                      QStringLiteral("QPushButton { color: %1; }").arg(QLatin1String(b.colour)));
        QObject::connect(button, &QPushButton::clicked, &w, b.click);
        w.*b.control = button;
    }
}

void loadGamblePictures(krovel& w) {
    static_cast<QLabel*>(w.pandouble)->setPixmap(screenPixmap(QStringLiteral(":/pictures/wheel.argb")));
    for (int k = 1; k <= 16; ++k)
        w.ball[k]->setPixmap(
            screenPixmap(QStringLiteral(":/pictures/ball%1.argb").arg(k, 2, 10, QLatin1Char('0'))));
}

}  // namespace krovel
