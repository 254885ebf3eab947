#pragma once
// The options window `frmkroveloptions`: the six player slots, the naming of
// the current slot and its statistics (left half); the reel speed, the win
// counter and the screen resolution (right half).
//
// It works on the player globals of the main window and moves them to and
// from the slot files. While it is shown the main window is hidden. O.K.
// hides it and keeps it loaded; the close box unloads it, so that the next
// opening starts from the state the window is built in.

#include <QPointer>
#include <QWidget>
#include <array>
#include <cstdint>

#include "platform/controls.h"

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace krovel {

class krovel;
struct GameState;

class frmkroveloptions : public QWidget {
    Q_OBJECT
public:
    // Loads the window unless it is loaded, shows it (modeless), runs its
    // activation and moves it to the top-left corner of the screen.
    static frmkroveloptions* open(krovel& mainWindow);
    // The loaded window, or nullptr.
    static frmkroveloptions* loaded();

    // ---- Player slots, names and statistics ----
    void Form_Activate();  // each time the window is shown
    void machine_Click(int Index);
    void player1_KeyPress(int& KeyAscii);  // KeyAscii = 0 discards the key
    void btnokplayer_Click();
    void Form_QueryUnload();  // the close box

    // ---- Reel speed, win counter, screen resolution ----
    // The reel speed of each option setspeed(0..4); a smaller step runs faster.
    static constexpr std::array<std::int16_t, 5> ReelSpeedOfOption = {1, 2, 4, 8, 10};
    void setspeed_Click(int Index);
    void wincounter_Click(int Index);
    void SSOption1_Click();
    void SSOption2_Click();

    // ---- Controls (arrays indexed by each control's number, as in its object name) ----
    QGroupBox* Framemain;
    QLabel* lblplayername;
    QLineEdit* player1;
    QLabel* lblcurrentplayer;
    std::array<platform::OptionButton*, 7> machine{};  // 1..6
    QLabel* lblgames;
    QLabel* lblwager;
    QLabel* lbltotalwon;
    QLabel* lblwinlose;
    QLabel* lblreturned;
    QLabel* lblinvested;
    QLabel* Label9;
    QPushButton* btnokplayer;
    QGroupBox* Framecounter;
    std::array<platform::OptionButton*, 3> wincounter{};  // 1..2
    QGroupBox* Frame1;
    platform::OptionButton* SSOption1;
    platform::OptionButton* SSOption2;
    QLabel* Label5;
    QGroupBox* Framespeed;
    std::array<platform::OptionButton*, 5> setspeed{};  // 0..4
    QLabel* fastslow;
    QLabel* speedlab;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit frmkroveloptions(krovel& mainWindow);
    void buildSlotControls();
    void buildSettingControls();

    GameState& s();
    QString playerNameInCapitals();
    std::array<QLabel*, 6> statisticLabels() const;
    void showStatistics();
    void showStatisticsAlone(bool onActivation);
    void selectPlayerOptions();
    void showNoInformation(bool onActivation);
    void showSelectedSlot(int slot);
    void captionSlotButtons();
    bool saveCurrentPlayer();
    void tell(const QString& text);
    void chooseScreenMode(int choice);

    krovel& m_main;
    // The slot buttons' own exclusive group: left to their parent frame they
    // would share one with the option buttons of the frames nested in it.
    QButtonGroup* m_slotButtons;
    QString savedPlayerFile;
};

}  // namespace krovel
