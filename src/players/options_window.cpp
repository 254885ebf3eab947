// The options window: its controls, its opening and its two ways of closing.

#include "players/options_window.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <algorithm>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "machine/main_window.h"
#include "platform/message_box.h"
#include "platform/sound.h"
#include "platform/twips.h"
#include "players/options_texts.h"
#include "players/player_globals.h"
#include "players/text_colour.h"

namespace krovel {

using platform::rectTwips;
namespace texts = options_texts;

namespace {

// The one loaded options window. A QPointer clears itself when the window is deleted, so open()
// builds a fresh window after a close-box unload or after the main window goes.
QPointer<frmkroveloptions> current;

// The client size is in twips; platform::px converts it for the fixed pixel size set in the
// constructor.
constexpr int ClientWidth = 9285;
constexpr int ClientHeight = 4530;

const QColor Blue(0, 0, 255);
const QColor DarkBlue(0, 0, 192);
const QColor DarkRed(192, 0, 0);

// The window was laid out for an 8-point face narrower than our sans-serif:
// the condensed cut keeps every text inside its control and the prompt's
// blanks under the name box.
QFont optionsFont() {
    QFont font(QStringLiteral("DejaVu Sans Condensed"));
    font.setPointSizeF(8.25);
    return font;
}

QLabel* label(QWidget* parent, const char* name, const char* text, QRect where) {
    auto* l = new QLabel(QString::fromLatin1(text), parent);
    l->setObjectName(QLatin1String(name));
    l->setTextFormat(Qt::PlainText);  // a player's name is shown as typed, never as markup
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    l->setGeometry(where);
    return l;
}

QGroupBox* frame(QWidget* parent, const char* name, const char* caption, QRect where) {
    auto* f = new QGroupBox(QString::fromLatin1(caption), parent);
    f->setObjectName(QLatin1String(name));
    f->setGeometry(where);
    return f;
}

platform::OptionButton* option(QWidget* parent, const QString& name, const char* text, QRect where) {
    auto* o = new platform::OptionButton(QString::fromLatin1(text), parent);
    o->setObjectName(name);
    o->setGeometry(where);
    return o;
}

// Statistics labels, top to bottom beside the slot buttons.
constexpr std::array<const char*, 6> StatisticNames = {"lblgames",   "lblwager",    "lbltotalwon",
                                                       "lblwinlose", "lblreturned", "lblinvested"};
// These tops are 360 twips apart from 1200, the same rows as the slot buttons built at 1200 + 360
// * (n - 1), so each statistic sits beside one slot button.
constexpr std::array<int, 6> StatisticTops = {1200, 1560, 1920, 2280, 2640, 3000};

}  // namespace

// The window has no parent, so it is a top-level window of its own; m_main ties it to the game
// state and the input gate.
frmkroveloptions::frmkroveloptions(krovel& mainWindow) : QWidget(nullptr, Qt::Window), m_main(mainWindow) {
    setObjectName(QStringLiteral("frmkroveloptions"));
    // Once closeEvent accepts, Qt deletes the window, which clears `current`.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QString::fromLatin1(texts::Caption));
    setFont(optionsFont());
    setFixedSize(platform::px(ClientWidth), platform::px(ClientHeight));
    Framemain = frame(this, "Framemain", texts::Caption, rectTwips(0, 120, 9255, 4335));
    buildSlotControls();
    buildSettingControls();
    // The window belongs to the main window: it goes when the main window goes.
    connect(&m_main, &QObject::destroyed, this, [this] { delete this; });
}

void frmkroveloptions::buildSlotControls() {
    lblplayername = label(Framemain, "lblplayername", texts::PlayerNamePrompt, rectTwips(240, 360, 3975, 255));
    player1 = new QLineEdit(Framemain);
    player1->setObjectName(QStringLiteral("player1"));
    player1->setGeometry(rectTwips(1700, 240, 1455, 375));
    // Key presses in the name box pass through eventFilter, which hands them to player1_KeyPress.
    player1->installEventFilter(this);
    lblcurrentplayer = label(Framemain, "lblcurrentplayer", "", rectTwips(120, 720, 4335, 300));
    setTextColour(lblcurrentplayer, Blue);
    // The group makes the six slot buttons exclusive and gives each its slot number 1..6 as its
    // id; machine[0] is never built here.
    m_slotButtons = new QButtonGroup(this);
    for (int n = 1; n <= 6; ++n) {
        machine[n] = option(Framemain, QStringLiteral("machine%1").arg(n), texts::SlotButtonInitial,
                            rectTwips(100, 1200 + 360 * (n - 1), 1500, 300));
        setTextColour(machine[n], OptionsRed);
        m_slotButtons->addButton(machine[n], n);
        // Capturing n by value makes each button call machine_Click with its own slot.
        connect(machine[n], &QAbstractButton::clicked, this, [this, n] { machine_Click(n); });
    }
    // Pointers to the members let one loop build and colour all six labels in the order of
    // StatisticNames and StatisticTops.
    const std::array<QLabel**, 6> statistics = {&lblgames,   &lblwager,    &lbltotalwon,
                                                &lblwinlose, &lblreturned, &lblinvested};
    for (int i = 0; i < 6; ++i) {
        *statistics[i] = label(Framemain, StatisticNames[i], "", rectTwips(2000, StatisticTops[i], 2500, 300));
        setTextColour(*statistics[i], DarkBlue);
    }
    Label9 = label(Framemain, "Label9", texts::Help, rectTwips(120, 3360, 4395, 855));
    Label9->setWordWrap(true);
    btnokplayer = new QPushButton(QString::fromLatin1(texts::OkButton), Framemain);
    btnokplayer->setObjectName(QStringLiteral("btnokplayer"));
    btnokplayer->setGeometry(rectTwips(5640, 3720, 2655, 375));
    connect(btnokplayer, &QPushButton::clicked, this, [this] { btnokplayer_Click(); });
}

void frmkroveloptions::buildSettingControls() {
    Framecounter = frame(Framemain, "Framecounter", texts::WinCounterFrame, rectTwips(4680, 240, 2055, 1695));
    // Only indices 1 and 2 are built; their captions stay empty until selectPlayerOptions or
    // wincounter_Click sets them.
    for (int i = 1; i <= 2; ++i) {
        wincounter[i] = option(Framecounter, QStringLiteral("wincounter%1").arg(i), "",
                               rectTwips(120, i == 1 ? 480 : 1080, 1500, 300));
        connect(wincounter[i], &QAbstractButton::clicked, this, [this, i] { wincounter_Click(i); });
    }

    Frame1 = frame(Framemain, "Frame1", texts::ResolutionFrame, rectTwips(6840, 240, 2175, 1695));
    SSOption1 = option(Frame1, QStringLiteral("SSOption1"), "800 X 600 Small", rectTwips(120, 260, 1650, 300));
    SSOption2 = option(Frame1, QStringLiteral("SSOption2"), "640 X 480  Large", rectTwips(120, 620, 1650, 300));
    connect(SSOption1, &QAbstractButton::clicked, this, [this] { SSOption1_Click(); });
    connect(SSOption2, &QAbstractButton::clicked, this, [this] { SSOption2_Click(); });
    Label5 = label(Frame1, "Label5", texts::ResolutionNote, rectTwips(120, 855, 1800, 700));
    Label5->setWordWrap(true);
    setTextColour(Label5, DarkRed);

    Framespeed = frame(Framemain, "Framespeed", texts::SpeedFrame, rectTwips(4680, 1920, 4335, 1575));
    // Five speed options, 600 twips apart, captioned 1..5; each passes its index 0..4 to
    // setspeed_Click.
    for (int i = 0; i <= 4; ++i) {
        // The caption is held in a named QByteArray so that constData() stays valid while option()
        // copies it.
        const QByteArray caption = QByteArray::number(i + 1);
        setspeed[i] = option(Framespeed, QStringLiteral("setspeed%1").arg(i), caption.constData(),
                             rectTwips(120 + 600 * i, 360, 375, 300));
        connect(setspeed[i], &QAbstractButton::clicked, this, [this, i] { setspeed_Click(i); });
    }
    fastslow = label(Framespeed, "fastslow", texts::FasterSlower, rectTwips(120, 720, 2895, 255));
    // Wide enough for "Slower>>>" at its end, whatever the face.
    fastslow->resize(std::max(fastslow->width(), fastslow->sizeHint().width()), fastslow->height());
    speedlab = label(Framespeed, "speedlab", texts::SpeedLabelInitial, rectTwips(120, 960, 2535, 375));
    setTextColour(speedlab, OptionsRed);
}

// A window that is still loaded is reused. Form_Activate runs on every opening, after show(), so
// each opening saves the current player and captions the slots and statistics afresh.
frmkroveloptions* frmkroveloptions::open(krovel& mainWindow) {
    if (!current) current = new frmkroveloptions(mainWindow);
    current->show();
    current->Form_Activate();
    current->move(0, 0);
    return current;
}

// Returns null when no options window is loaded.
frmkroveloptions* frmkroveloptions::loaded() { return current; }

GameState& frmkroveloptions::s() { return m_main.state(); }

void frmkroveloptions::tell(const QString& text) {
    platform::showMessage(this, QString::fromLatin1(texts::Title), text, platform::MessageIcon::Information);
}

// A failed save is shown in a message box, and false lets the caller stop before it changes
// anything else.
bool frmkroveloptions::saveCurrentPlayer() {
    QString error;
    if (m_main.savePlayer(&error)) return true;
    tell(error);
    return false;
}

// O.K.: back to the machine; the window stays loaded. A failed save keeps it
// open, so that the player can fix the cause or close it with the close box.
void frmkroveloptions::btnokplayer_Click() {
    if (!m_main.accepts(Input::OptionsOk)) return;
    platform::StopSound();
    if (!saveCurrentPlayer()) return;
    player1->clear();
    m_main.show();
    m_main.hideLamps();
    // A reel speed of 0 becomes 1 before the machine runs again.
    if (s().reelSpeed == 0) s().reelSpeed = 1;
    hide();
}

// The close box: back to the machine, and the window is unloaded. It closes
// even when the save fails.
void frmkroveloptions::Form_QueryUnload() {
    // The input gate is checked by closeEvent before this runs; the result of the save is ignored,
    // so the window unloads whatever happens.
    m_main.show();
    m_main.hideLamps();
    m_main.doublebutton->setEnabled(false);
    if (s().reelSpeed == 0) s().reelSpeed = 1;
    platform::StopSound();
    saveCurrentPlayer();
    current = nullptr;  // the next opening loads a fresh window
}

void frmkroveloptions::closeEvent(QCloseEvent* event) {
    // An ignored close event leaves the window open and loaded.
    if (!m_main.accepts(Input::OptionsClose)) {
        event->ignore();
        return;
    }
    event->accept();
    Form_QueryUnload();
}

// Return and Enter become 13 and a single typed character becomes its code, as KeyAscii; a key
// with no text or several characters gives 0 and goes to the name box untouched. When
// player1_KeyPress sets the code to 0 the key is consumed, otherwise the name box receives it as
// usual.
bool frmkroveloptions::eventFilter(QObject* watched, QEvent* event) {
    if (watched == player1 && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        int keyAscii = 0;
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            keyAscii = 13;
        else if (key->text().size() == 1)
            keyAscii = key->text().at(0).unicode();
        if (keyAscii != 0) {
            player1_KeyPress(keyAscii);
            if (keyAscii == 0) return true;  // discarded
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace krovel
