// SIGTERM and SIGINT end the real program through its normal exit: at rest,
// during a reel spin and with the gamble open. The program ends by itself
// (given up to 10 s: a check that it ends, not a timing), exits normally,
// and the player file holds what the exit pays and saves.
//
// The test starts this executable again as the machine ("--child <case>"),
// which plays up to the case's moment and says "signal-now".

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTimer>
#include <csignal>
#include <cstdio>

#include "machine/main_window.h"
#include "machine_process.h"
#include "support/player_records.h"

using namespace krovel;
using namespace krovel::smoke;

namespace {

constexpr std::array<int, 6> FiftyOnOneLine = {0, 1, 5, 7, 18, 3};  // wins 50 at 20 lines x 1
constexpr int EndWithinMs = 10000;

PlayerRecord startingPlayer() {
    // The slowest reels: the signal comes while they turn.
    return krovel::testing::playerRecord(QString(), 0, 0, 0, 1000, 1000, 10, 0);
}

PlayerRecord afterTheGame(PlayerRecord r) {
    r.gamesPlayed += 1;
    r.bank += 50 - 20;
    r.totalWon += 50;
    r.totalWagered += 20;
    return r;
}

// Looks at every event pump until the game has booked its bet.
void tellOnceBooked(krovel::krovel& w) {
    QTimer::singleShot(0, &w, [&w] {
        if (w.state().baseWinPending)
            tell("signal-now");
        else
            tellOnceBooked(w);
    });
}

void runChild(const QString& name) {
    krovel::krovel& w = startMachine();
    if (name == QLatin1String("idle")) {
        w.COINSIN->click();
        tellRecord(w.state());
        tell("signal-now");
    } else if (name == QLatin1String("spin")) {
        // The signal is sent once the bet is booked, while the reels turn.
        tellOnceBooked(w);
        w.setForcedStops(FiftyOnOneLine);
        w.play[1]->press();
    } else if (name == QLatin1String("gamble")) {
        w.setForcedStops(FiftyOnOneLine);
        w.play[1]->press();
        w.doublebutton->press();
        tell("signal-now");
    }
}

struct Case {
    const char* name;
    int signal;
};

int failures = 0;
void check(bool ok, const QString& what) {
    std::printf("%s: %s\n", ok ? "PASS" : "FAIL", qPrintable(what));
    std::fflush(stdout);
    if (!ok) ++failures;
}

void runCase(const Case& c) {
    QTemporaryDir folder;
    const QString label = QStringLiteral("%1 %2").arg(QLatin1String(c.name), c.signal == SIGTERM ? "SIGTERM" : "SIGINT");
    PlayerRecord start = startingPlayer();
    QString error;
    if (!SavePlayerRecord(QDir(folder.path()).filePath(playerFileName(1)), start, &error)) {
        check(false, label + QStringLiteral(": seed the player file: ") + error);
        return;
    }
    QProcess child;
    startChild(child, folder.path(), {QStringLiteral("--child"), QLatin1String(c.name)});
    QList<QByteArray> lines;
    const bool ready = !waitForLine(child, "signal-now", 60000, &lines).isEmpty();
    check(ready, label + QStringLiteral(": the machine reaches the moment"));
    if (!ready) {
        child.kill();
        child.waitForFinished();
        return;
    }
    ::kill(static_cast<pid_t>(child.processId()), c.signal);
    const bool ended = child.waitForFinished(EndWithinMs);
    check(ended, label + QStringLiteral(": the program ends by itself"));
    if (!ended) {
        child.kill();
        child.waitForFinished();
        return;
    }
    check(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
          label + QStringLiteral(": through its normal exit (status %1, code %2)")
                      .arg(int(child.exitStatus()))
                      .arg(child.exitCode()));
    const auto saved = savedPlayer(folder.path());
    check(saved.has_value(), label + QStringLiteral(": the player file loads"));
    if (!saved) return;
    const QByteArray got = recordLine(*saved);
    QList<QByteArray> allowed;
    if (qstrcmp(c.name, "idle") == 0) {
        for (const QByteArray& line : lines)
            if (line.startsWith("R ")) allowed = {line};
    } else if (qstrcmp(c.name, "spin") == 0) {
        allowed = {recordLine(afterTheGame(start))};  // the exit pays the game's win
    } else {
        allowed = {recordLine(afterTheGame(start))};  // the amount at risk comes back
    }
    check(allowed.contains(got) && balanced(*saved),
          label + QStringLiteral(": saved \"%1\", expected one of \"%2\"")
                      .arg(QString::fromLatin1(got), QString::fromLatin1(allowed.join("\", \""))));
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (argc > 2 && qstrcmp(argv[1], "--child") == 0) {
        const QString name = QString::fromLocal8Bit(argv[2]);
        QTimer::singleShot(0, [name] { runChild(name); });
        return QApplication::exec();
    }
    for (const char* name : {"idle", "spin", "gamble"})
        for (int signal : {SIGTERM, SIGINT}) runCase({name, signal});
    return failures == 0 ? 0 : 1;
}
