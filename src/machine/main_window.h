#pragma once
// The main window `krovel`: the one window in which the whole game is played.
//
// It owns the game state and every control of the machine. The game
// procedures keep their names and take no arguments: they talk through the
// state and the controls. Each subsystem defines its own procedures in its
// own source file (credit and play buttons, reel chain, settlement, reel
// stop, free games, gamble, presentation, menus).

#include <QByteArray>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <array>

#include "machine/dollar_meter.h"
#include "machine/engine/game_state.h"
#include "machine/input_gate.h"
#include "platform/controls.h"
#include "platform/game_timer.h"
#include "players/player_saves.h"

class QAction;

namespace krovel {

class LineShapes;
class ReelStrip;

// One straight segment of a pay line, drawn on the window's surface beneath
// the reel windows.
struct LineShape {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // twips
    QColor colour;
    bool visible = false;
};

class krovel : public QMainWindow {
    Q_OBJECT
public:
    krovel();
    ~krovel() override;

    GameState& state() { return s; }
    const GameState& state() const { return s; }

    // ---- Start-up and exit ----
    void Form_Load();
    void Form_QueryUnload();
    void mnuexit_Click();
    void Form_KeyPress(int keyAscii);
    bool KeyPreview = false;

    // ---- Shared helpers ----
    void ShowCredit();
    void refreshLineTabs();  // coloured tabs 1..lines, grey above
    void showLineShape(int index, const LineShape& shape);
    void setLineShapeVisible(int index, bool visible);
    void hideLamps();
    void moveReel(int reel, int top);  // top in twips, inside its reel window
    void setCaptionForPlayer();

    // ---- Credit, lines, bet and game start ----
    void COINSIN_Click();
    void mnuquickcredit_Click();
    void mnuzerocredit_Click();
    void ways_Click(int index);
    void play_Click(int index);

    // ---- The reel game engine ----
    void ReelResult1();
    void ReelResult2();
    void ReelResult3();
    void ReelResult4();
    void ReelResult5();
    void ReelResult(int reel);  // the one implementation behind ReelResult1..5
    void SettleGame();
    void reelStopStage();  // second stage of SettleGame: animation, sounds, hand-over
    void Timerfeature_Timer();
    void walk();

    // ---- The gamble ----
    void doublebutton_Click();
    void betred_Click();
    void betblack_Click();
    void cancelbet_Click();

    // ---- Win presentation ----
    void Timer1_Timer();
    void Timer2_Timer();
    void Timer4_Timer();
    void Timerwincounter_Timer();

    // ---- Secondary windows ----
    void mnuplayer_Click();
    void mnuptble_Click();
    void mnuabout_Click();

    // ---- System queries, available to the program's own use ----
    QString GetOSVer() const;
    std::int16_t FileExist(const QString& Path) const;

    // From the game that triggers the free games until they have been paid.
    bool featureUnderWay() const { return s.featurePending; }

    // ---- The input gate: what an input does in the machine's present state ----
    MachineState machineState() const;
    bool accepts(Input input) const { return input_gate::acts(machineState(), input); }

    // ---- The player's record on disk ----
    // What a clean exit at this moment would save: the player with every
    // amount owed paid (a booked game's win, a triggered feature, the
    // gamble's stake or decided guess).
    PlayerRecord exitRecord() const;
    // Writes the exit's record to the player's file when it differs from what
    // was last written there (or last failed to be). Called at every event pump, at every change of the
    // money and at every settled moment, so that a kill or a power cut leaves
    // the file a clean exit would. A failure is told once, at rest.
    void keepRecordCurrent();
    // Saves the exit's record now, through the same rules (the options
    // window's saves); false with the reason when it could not.
    bool savePlayer(QString* error);
    // Takes the record `file` leads to for this machine, before it is
    // loaded: Refused, with the reason, when another machine plays it.
    RecordLocks::Claim claimPlayer(const QString& file, QString* why) { return m_saves.claim(file, why); }
    // Lets go of every record but the one `file` leads to (after a switch).
    void keepOnlyPlayer(const QString& file) { m_saves.keepOnlyClaim(file); }

    // ---- The fourteen sounds ----
    QByteArray wav116, wav101, wav102, wav103, wav104, wav105, wav106, wav107, wav108, wav109, wav111, wav112,
        wav113, wav114;
    const QByteArray& wave(int resourceNumber) const;  // 101..116

    // ---- Controls (arrays indexed from 1) ----
    platform::GameTimer* Timerwincounter;
    platform::GameTimer* Timerfeature;
    platform::GameTimer* Timer4;
    platform::GameTimer* Timer2;
    platform::GameTimer* Timer1;
    std::array<QWidget*, 6> Picture{};  // reel windows
    std::array<ReelStrip*, 6> reel{};   // strip pictures
    std::array<QLabel*, 16> flasher{};  // cell lamps by cell
    QWidget* pandouble;
    std::array<QLabel*, 17> ball{};
    QPushButton* betred;
    QPushButton* cancelbet;
    QPushButton* betblack;
    QLabel* risklab;
    platform::PictureButton* doublebutton;
    std::array<QPixmap, 16> ImageList1;  // scatter frames 1..14, bare cell 15
    std::array<QPixmap, 41> linepics;    // tabs 1..20 coloured, 21..40 grey
    std::array<QPixmap, 30> ImageList2;  // wild into dove 1..9, dove flying 10..29
    std::array<platform::PictureButton*, 7> play{};
    QLabel* SSPanel1;
    std::array<platform::PictureButton*, 6> ways{};
    platform::PictureButton* COINSIN;
    std::array<LineShape, 7> Lineflash;
    DollarMeter* lbllast;
    DollarMeter* lblwin;
    DollarMeter* Lblcredit;
    std::array<QLabel*, 21> l{};
    QLabel* PANELBANK;
    QLabel* LABWIN;
    QLabel* LABLAST;
    QLabel* picscreen;

    QAction* mnuabout;
    QAction* mnuzerocredit;
    QAction* mnuptble;
    QAction* mnuplayer;
    QAction* mnuquickcredit;
    QAction* mnuexit;

    // Tests may fix the next stops a paid game draws (reels 1..5).
    void setForcedStops(const std::array<int, 6>& stops);
    std::array<int, 6> takeForcedStops();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void buildMenu();
    void loadSounds();
    void loadPictures();
    bool claimFirstPlayer();
    void startWithPlayer();
    bool savePlayerOnExit();
    void exitMachine();  // the exit's five steps, from the close box, the menu or a signal
    void endFeature();

    GameState s;
    LineShapes* m_lineShapes = nullptr;
    std::array<int, 6> m_forcedStops{};
    std::int16_t scatterframe = 0;  // the scatter animation's frame, kept from game to game
    PlayerSaves m_saves;
    QString m_saveFailureTold;  // the save failure last told, until a save succeeds
    bool m_exiting = false;
    // A base game, from the play click's lock until the controls are handed
    // back: its reels being drawn, then with its bet booked.
    enum class BaseGameStage { None, Drawing, Booked };
    BaseGameStage m_baseGame = BaseGameStage::None;
};

}  // namespace krovel
