// The right half of the options window: the reel speed, the win counter and
// the screen resolution.

#include <QLabel>

#include "machine/display_mode.h"
#include "machine/main_window.h"
#include "platform/twips.h"
#include "players/options_texts.h"
#include "players/options_window.h"

namespace krovel {

namespace texts = options_texts;

namespace {

// The win-counter mode of each option wincounter(1..2) and its caption.
struct WinCounterChoice {
    std::int16_t mode;
    const char* caption;
};
constexpr std::array<WinCounterChoice, 3> WinCounterChoices = {{{0, ""}, {1, texts::WinCounterOn}, {0, texts::WinCounterOff}}};

// The screen modes of the options SSOption1 and SSOption2.
struct ScreenChoice {
    float width, height;
};
constexpr std::array<ScreenChoice, 2> ScreenChoices = {{{800, 600}, {640, 480}}};

// Where the main window goes after a change of screen mode: the top-left
// corner, at the outer size it is laid out for (frame and menu bar included).
constexpr int MainOuterHeight = 7365;
constexpr int MainOuterWidth = 9765;

// Sets the outer size of a window, decorations included, height first. The
// window's own size limits apply: a fixed-size window keeps its size.
void setOuterHeight(QWidget& window, int pixels) {
    const int decorations = window.frameGeometry().height() - window.height();
    window.resize(window.width(), pixels - decorations);
}
void setOuterWidth(QWidget& window, int pixels) {
    const int decorations = window.frameGeometry().width() - window.width();
    window.resize(pixels - decorations, window.height());
}

}  // namespace

void frmkroveloptions::setspeed_Click(int Index) {
    if (!m_main.accepts(Input::OptionsSetting)) return;
    if (Index >= 0 && Index < static_cast<int>(ReelSpeedOfOption.size())) s().reelSpeed = ReelSpeedOfOption[Index];
    speedlab->setText(QString::fromLatin1(texts::CurrentSpeed) + QString::number(Index + 1));
    m_main.keepRecordCurrent();
}

void frmkroveloptions::wincounter_Click(int Index) {
    if (!m_main.accepts(Input::OptionsSetting)) return;
    if (Index != 1 && Index != 2) return;
    s().winCounterOn = WinCounterChoices[Index].mode;
    wincounter[Index]->setText(QString::fromLatin1(WinCounterChoices[Index].caption));
    wincounter[3 - Index]->setText(QString());
    m_main.keepRecordCurrent();
}

void frmkroveloptions::SSOption1_Click() { chooseScreenMode(0); }
void frmkroveloptions::SSOption2_Click() { chooseScreenMode(1); }

// The mode is asked for without checking that the display took it (the note
// beside the options warns of that); the main window is placed in any case.
void frmkroveloptions::chooseScreenMode(int choice) {
    if (!m_main.accepts(Input::OptionsSetting)) return;
    ChangeRes(ScreenChoices[choice].width, ScreenChoices[choice].height);
    setOuterHeight(m_main, platform::px(MainOuterHeight));
    setOuterWidth(m_main, platform::px(MainOuterWidth));
    m_main.move(0, 0);
}

}  // namespace krovel
