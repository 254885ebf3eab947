// DOUBLE UP clicked while the reels turn, with the real window under a real X
// server in real time. The reel animation sleeps without handling events, so
// a click made during the spin waits in the queue until the machine next
// pumps events: at the end of the play click, after the hand-over has enabled
// Double for a win. That click must not open the gamble inside the game.
//
// Twenty games at the slowest reels (a spin of some 4.5 s), every other one
// on stops that win. A timer started with the play click clicks Double about
// 2 s later and notes the machine state it ran in. A zero-interval timer looks
// at every event pump: the gamble panel is never shown while a play button,
// a lines button or COINS is enabled, and the credit never goes below 0.
// A screenshot of the final machine goes to the folder named by the first
// argument.

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstdio>

#include "machine/main_window.h"
#include "platform/message_box.h"
#include "platform/program_end.h"
#include "players/player_globals.h"
#include "support/machine_checks.h"
#include "support/player_records.h"

using namespace krovel;

namespace {

constexpr int Games = 20;
constexpr int ClickAfterMs = 2000;  // well inside a spin at the slowest reels
constexpr std::array<int, 6> FiftyOnOneLine = {0, 1, 5, 7, 18, 3};  // wins 50 at 20 lines x 1
constexpr std::int32_t StartCredit = 10000;

int failures = 0;

void check(bool ok, const QString& what) {
    std::printf("%s: %s\n", ok ? "ok" : "FAILED", qPrintable(what));
    std::fflush(stdout);
    if (!ok) ++failures;
}

// A fresh player at the slowest reels. Having won nothing and wagered little,
// the payback regulation voids every game that triggers the free games, so
// the twenty games stay base games.
PlayerRecord startingPlayer() { return testing::playerRecord(QString(), 0, 0, 0, StartCredit, StartCredit, 10, 0); }

// Looks at the machine at every event pump and between the games.
class Watcher {
public:
    explicit Watcher(krovel::krovel& w) : m_w(w) {
        m_timer.setInterval(0);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { look(); });
        m_timer.start();
    }

    void look() {
        ++looks;
        if (m_w.machineState() != MachineState::Idle) ++looksInsideHandlers;
        lowestCredit = std::min(lowestCredit, m_w.state().bank);
        if (!m_w.pandouble->isHidden() && testing::playControlsUsable(m_w) && panelWithPlay.isEmpty())
            panelWithPlay = QStringLiteral("game %1, state %2").arg(game).arg(input_gate::nameOf(m_w.machineState()));
    }

    int game = 0;
    int looks = 0;
    int looksInsideHandlers = 0;
    std::int32_t lowestCredit = StartCredit;
    QString panelWithPlay;  // where the panel was first seen with play usable

private:
    krovel::krovel& m_w;
    QTimer m_timer;
};

void clickAtCentre(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center()); }

// One game on play button 1, with Double clicked during its spin; true when
// the game won.
bool playWithDoubleClickedDuringSpin(krovel::krovel& w, Watcher& watcher, int game) {
    GameState& s = w.state();
    watcher.game = game;
    if (game % 2 == 0) w.setForcedStops(FiftyOnOneLine);

    bool clicked = false;
    bool doubleEnabledAtClick = false;
    bool panelAfterClick = false;
    MachineState stateAtClick = MachineState::Idle;
    // Started with the play click; it dies with this game, so a game that
    // never reached a pump after it fell due leaves it unfired.
    QTimer clickDuringSpin;
    clickDuringSpin.setSingleShot(true);
    QObject::connect(&clickDuringSpin, &QTimer::timeout, [&] {
        clicked = true;
        stateAtClick = w.machineState();
        doubleEnabledAtClick = w.doublebutton->isEnabled();
        clickAtCentre(w.doublebutton);
        panelAfterClick = !w.pandouble->isHidden();
    });
    clickDuringSpin.start(ClickAfterMs);
    const std::int32_t gamesBefore = s.gamesPlayed;
    clickAtCentre(w.play[1]);

    const QString label = QStringLiteral("game %1 (win %2)").arg(game).arg(s.lastwin);
    check(s.gamesPlayed == gamesBefore + 1, label + QStringLiteral(": played once"));
    check(clicked, label + QStringLiteral(": the click came at a pump of the game"));
    std::printf("   Double clicked in state %s, %s\n", input_gate::nameOf(stateAtClick),
                doubleEnabledAtClick ? "enabled by the hand-over" : "disabled");
    check(stateAtClick == MachineState::Game, label + QStringLiteral(": the click ran inside the game"));
    check(doubleEnabledAtClick == (s.lastwin > 0), label + QStringLiteral(": the click came after the hand-over"));
    check(!panelAfterClick, label + QStringLiteral(": the click did not open the gamble"));
    watcher.look();
    if (!w.pandouble->isHidden()) {
        check(false, label + QStringLiteral(": the gamble panel is shown after the game"));
        w.cancelbet->click();  // TAKE  WIN
    }
    check(w.doublebutton->isEnabled() == (s.lastwin > 0), label + QStringLiteral(": Double offers the win"));
    check(w.play[1]->isEnabled(), label + QStringLiteral(": the machine is handed back"));
    return s.lastwin > 0;
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const QString shots = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    QDir().mkpath(shots);
    QTemporaryDir work;
    QDir::setCurrent(work.path());
    QString error;
    if (!SavePlayerRecord(playerFileName(1), startingPlayer(), &error)) {
        check(false, QStringLiteral("seed the player file: ") + error);
        return 1;
    }

    QList<platform::Message> messages;
    platform::setMessagePresenter([&](const platform::Message& m) { messages << m; });
    platform::setProgramEndHandler([](int) {});

    auto* w = new krovel::krovel;  // lives until the program ends, as in main()
    w->Form_Load();
    GameState& s = w->state();
    check(w->isVisible() && s.reelSpeed == 10 && s.bank == StartCredit, "the machine starts with the slowest reels");
    clickAtCentre(w->ways[5]);
    check(s.lines == 20, "20 lines");

    Watcher watcher(*w);
    int wins = 0;
    for (int game = 1; game <= Games; ++game) {
        wins += playWithDoubleClickedDuringSpin(*w, watcher, game);
        QTest::qWait(50);  // the win presentation starts
    }

    std::printf("   %d games, %d won (Double enabled at the click); %d looks, %d inside handlers\n", Games, wins,
                watcher.looks, watcher.looksInsideHandlers);
    check(wins >= Games / 2, "every other game at least won");
    check(watcher.looksInsideHandlers >= Games, "the watcher looked at the pumps inside the games");
    check(watcher.panelWithPlay.isEmpty(),
          QStringLiteral("the gamble panel never shown with play usable %1").arg(watcher.panelWithPlay));
    check(watcher.lowestCredit >= 0,
          QStringLiteral("the credit never went below 0 (lowest %1)").arg(watcher.lowestCredit));
    check(std::int64_t{s.bank} - s.totalInvested == std::int64_t{s.totalWon} - s.totalWagered,
          "credit less money put in equals total won less total wagered");
    check(messages.isEmpty(), QStringLiteral("no message shown (%1)").arg(messages.size()));

    const QString shot = QDir(shots).filePath(QStringLiteral("double-during-spin-end.png"));
    QApplication::processEvents();
    QProcess::execute(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), shot});
    check(QFileInfo(shot).size() > 0, QStringLiteral("screenshot %1").arg(shot));
    return failures == 0 ? 0 : 1;
}
