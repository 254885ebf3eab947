#include <QPushButton>

#include "machine/main_window.h"
#include "machine/main_window_layout.h"
#include "platform/twips.h"

namespace krovel {

namespace {

struct BallPlace {
    int left, top;
};

// Ball positions 1..16 on the wheel panel, clockwise from 12 o'clock (twips).
constexpr std::array<BallPlace, 17> BallPlaces = {{{0, 0},
                                                   {1580, 380},
                                                   {2020, 480},
                                                   {2440, 690},
                                                   {2670, 1100},
                                                   {2800, 1530},
                                                   {2680, 2020},
                                                   {2400, 2370},
                                                   {2050, 2670},
                                                   {1560, 2750},
                                                   {1150, 2640},
                                                   {760, 2370},
                                                   {460, 2020},
                                                   {360, 1520},
                                                   {500, 1130},
                                                   {730, 720},
                                                   {1140, 490}}};

constexpr const char* GambleButtonStyle =
    "QPushButton { font: bold 11px 'DejaVu Sans'; border: 2px outset #c0c0c0; background: #e0e0e0; }"
    "QPushButton:disabled { color: #808080; }";

}  // namespace

void buildGamblePanel(krovel& w, QWidget* client) {
    using platform::rectTwips;
    auto* panel = new QLabel(client);
    panel->setGeometry(rectTwips(3000, 720, 3660, 4710));
    // The wheel picture lies at the top left, where the ball pictures were cut from it.
    panel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    panel->hide();
    w.pandouble = panel;
    for (int k = 1; k <= 16; ++k) {
        w.ball[k] = new QLabel(w.pandouble);
        w.ball[k]->setGeometry(rectTwips(BallPlaces[k].left, BallPlaces[k].top, 375, k == 12 ? 360 : 375));
        w.ball[k]->hide();
    }
    w.risklab = new QLabel(w.pandouble);
    w.risklab->setGeometry(rectTwips(360, 3360, 2895, 375));
    w.risklab->setAlignment(Qt::AlignCenter);
    w.risklab->setStyleSheet(QStringLiteral("QLabel { color: #ffff00; font: bold 15px 'DejaVu Sans'; }"));
    auto button = [&](const QString& text, int left, int width, const QString& colour) {
        auto* b = new QPushButton(text, w.pandouble);
        b->setGeometry(rectTwips(left, 3960, width, 375));
        b->setFocusPolicy(Qt::NoFocus);
        b->setStyleSheet(QString::fromLatin1(GambleButtonStyle) + QStringLiteral("QPushButton { color: %1; }").arg(colour));
        return b;
    };
    w.betred = button(QStringLiteral("RED"), 360, 795, QStringLiteral("#c00000"));
    w.cancelbet = button(QStringLiteral("TAKE  WIN"), 1250, 1200, QStringLiteral("#000000"));
    w.betblack = button(QStringLiteral("BLACK"), 2520, 800, QStringLiteral("#000000"));
    QObject::connect(w.betred, &QPushButton::clicked, &w, &krovel::betred_Click);
    QObject::connect(w.cancelbet, &QPushButton::clicked, &w, &krovel::cancelbet_Click);
    QObject::connect(w.betblack, &QPushButton::clicked, &w, &krovel::betblack_Click);
}

void loadGamblePictures(krovel& w) {
    static_cast<QLabel*>(w.pandouble)->setPixmap(QPixmap(QStringLiteral(":/pictures/wheel.png")));
    for (int k = 1; k <= 16; ++k)
        w.ball[k]->setPixmap(QPixmap(QStringLiteral(":/pictures/ball%1.png").arg(k, 2, 10, QLatin1Char('0'))));
}

}  // namespace krovel
