/*
 * Visits the Options, pay table and About windows through the machine's menus. Each visit checks
 * that the window replaces the machine while open and that closing it brings the machine back.
 * Results go through Session::check and screenshots through shotNamed. In driveOptions, a window
 * that failed to open ends the visit early.
 */
#include "session_windows.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "info/about_window.h"
#include "info/paytable_window.h"
#include "machine/main_window.h"
#include "players/options_window.h"
#include "session_steps.h"

namespace krovel::smoke {

namespace {

// Returns the first button whose text matches exactly, or nullptr when none does. The calls below
// click the result without checking it for null.
QAbstractButton* buttonNamed(QWidget* window, const QString& text) {
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>())
        if (b->text() == text) return b;
    return nullptr;
}

}  // namespace

void driveOptions(Session& session, krovel& w) {
    GameState& s = w.state();
    w.mnuplayer->trigger();
    // A null result fails the check and ends this step before any of its fields are used.
    frmkroveloptions* options = frmkroveloptions::loaded();
    session.check(options && options->isVisible() && w.isHidden(), "Options replaces the machine");
    if (!options) return;
    QTest::qWait(300);
    session.shotNamed(QStringLiteral("options"));

    // Name the current player (slot 1).
    options->player1->setFocus();
    // Return commits the name as typed. The caption shows it in capitals after the padding of the
    // caption.
    QTest::keyClicks(options->player1, QStringLiteral("Ann"));
    QTest::keyClick(options->player1, Qt::Key_Return);
    session.check(s.playerName.value_or(QString()) == QStringLiteral("Ann"), "the player is named Ann");
    session.check(w.windowTitle() == QStringLiteral("Current Player       ANN"), "the caption shows ANN");
    const std::int32_t annBank = s.bank;

    // Another slot and back: each keeps its own player.
    options->machine[2]->click();
    // Each slot has its own file: slot 2 is krovel2.dat and starts with an empty bank, while slot
    // 1 is zozazi1.vov and keeps Ann's credit.
    session.check(s.playerFile == QStringLiteral("krovel2.dat") && s.bank == 0, "slot 2 is a fresh player");
    options->machine[1]->click();
    session.check(s.playerFile == QStringLiteral("zozazi1.vov") && s.bank == annBank, "back to Ann with her credit");

    // Speed option 3 and the counter off.
    options->setspeed[2]->click();
    // The third speed button gives reelSpeed 4, and wincounter[2] switches the counter off.
    options->wincounter[2]->click();
    session.check(s.reelSpeed == 4 && s.winCounterOn == 0, "speed option 3 and the counter off are taken");
    QTest::qWait(200);
    session.shotNamed(QStringLiteral("options-named"));
    options->btnokplayer->click();
    QTest::qWait(100);
    session.check(w.isVisible() && options->isHidden(), "O.K. closes Options and shows the machine");
    session.check(s.playerFile == QStringLiteral("zozazi1.vov"), "slot 1 stays the current player");
}

void driveInfoWindows(Session& session, krovel& w) {
    w.mnuptble->trigger();
    krovelpays* pays = krovelpays::loaded();
    session.check(pays && pays->isVisible() && w.isHidden(), "the pay table replaces the machine");
    QTest::qWait(300);
    session.shotNamed(QStringLiteral("paytable"));
    // The pay table is closed by its "Close Paytable" button and the About box by its "OK" button.
    if (pays) buttonNamed(pays, QStringLiteral("Close Paytable"))->click();
    QTest::qWait(100);
    session.check(w.isVisible(), "closing the pay table shows the machine again");

    w.mnuabout->trigger();
    aboutkrovel* about = aboutkrovel::loaded();
    session.check(about && about->isVisible() && w.isHidden(), "the About box replaces the machine");
    QTest::qWait(300);
    session.shotNamed(QStringLiteral("about"));
    if (about) buttonNamed(about, QStringLiteral("OK"))->click();
    QTest::qWait(100);
    session.check(w.isVisible(), "OK shows the machine again");
}

}  // namespace krovel::smoke
