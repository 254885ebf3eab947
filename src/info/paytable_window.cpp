/*
 * Shows the pay table as one picture with a close button in a fixed-size top-level window. open
 * hides the main window, reuses the single loaded instance held in current or builds one, then
 * shows and places it. closeEvent clears current and shows the main window again, and
 * WA_DeleteOnClose then destroys the window.
 */
#include "info/paytable_window.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

#include "info/window_font.h"
#include "info/window_placement.h"
#include "platform/twips.h"

namespace krovel {

namespace {
// Cleared in closeEvent; being a QPointer, it would also turn null if the window were deleted
// another way.
QPointer<krovelpays> current;

constexpr int clientWidth = 8415;
constexpr int clientHeight = 6345;
}  // namespace

krovelpays::krovelpays(QWidget& mainWindow)
    : QWidget(nullptr, Qt::Window), m_mainWindow(&mainWindow) {
    using platform::px;
    using platform::rectTwips;
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName("krovelpays");
    setWindowTitle("KROVEL PAYTABLE");
    setFixedSize(px(clientWidth), px(clientHeight));

    // The picture at its own size; the client area cuts its last two columns and rows.
    Image1 = new QLabel(this);
    Image1->setObjectName("Image1");
    Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Image1->setPixmap(QPixmap(":/pictures/paytable.jpg"));
    Image1->setGeometry(rectTwips(0, 0, 8445, 6375));

    btnunloadpays = new QPushButton("Close Paytable", this);
    btnunloadpays->setObjectName("btnunloadpays");
    btnunloadpays->setFont(windowFont("Comic Sans MS", 8.25, true));
    btnunloadpays->setGeometry(rectTwips(2040, 480, 1455, 330));
    connect(btnunloadpays, &QPushButton::clicked, this, [this] { btnunloadpays_Click(); });
}

krovelpays* krovelpays::open(QWidget& mainWindow) {
    mainWindow.hide();
    if (!current) current = new krovelpays(mainWindow);
    current->show();
    current->CenterForm(*current);
    return current;
}

krovelpays* krovelpays::loaded() { return current; }

// Passes the pay table itself as stateOf, so only its own state decides the move; a maximised or
// minimised pay table stays put.
void krovelpays::CenterForm(QWidget& window) { placeAtTopLeftWhenNormal(window, window); }

void krovelpays::btnunloadpays_Click() { close(); }

void krovelpays::closeEvent(QCloseEvent* event) {
    // Accepting lets the close go through, after which WA_DeleteOnClose deletes the window.
    event->accept();
    current = nullptr;  // unloaded: the next opening loads a fresh window
    if (m_mainWindow) m_mainWindow->show();
}

}  // namespace krovel
