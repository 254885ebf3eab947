// A whole session at the machine under a real X server, in real time: start
// in an empty working directory, a bet refused for want of credit (its panel
// seen on a screenshot), feed credit, play base games with the
// buttons and the space bar, a feature through to its end, a gamble won and
// taken and one lost, the options, the pay table, the About box, and the
// exit. Afterwards the player files hold exactly what the session produced.
// Screenshots of each stage go to the folder named by the first argument.

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>

#include "machine/engine/core/game_replay.h"
#include "machine/gamble/gamble_draw.h"
#include "machine/main_window.h"
#include "platform/message_box.h"
#include "platform/program_end.h"
#include "players/player_globals.h"
#include "session_steps.h"

using namespace krovel;

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const QString shots = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    QDir().mkpath(shots);
    QTemporaryDir work;
    QDir::setCurrent(work.path());

    smoke::Session session(shots);
    platform::setMessagePresenter([&](const platform::Message& m) { session.messages << m; });
    platform::setProgramEndHandler([&](int) { session.ended = true; });

    auto* w = new krovel::krovel;
    w->Form_Load();
    session.run(*w);
    return session.failures == 0 ? 0 : 1;
}
