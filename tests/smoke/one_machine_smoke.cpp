// One machine per folder, and a kill that changes nothing a clean exit would
// not: the real program under Xvfb, in real time.
//
// 1. A machine plays a game of 20 lines at 20 a line (400 credits) on the
//    slowest reels and is killed with SIGKILL while they turn: the file
//    already holds that game (one more game, 400 more wagered, its win paid)
//    and balances.
// 2. While the first machine runs, a second one started in the same folder
//    says that the machine is already running there, ends with a non-zero
//    status and leaves the player file as it was.
// 3. After the kill of the first machine, a new start plays.
//
// The test starts this executable again as the machine ("--child <case>").

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <csignal>
#include <cstdio>

#include "machine/main_window.h"
#include "machine/working_folder.h"
#include "platform/message_box.h"
#include "machine_process.h"
#include "support/player_records.h"

using namespace krovel;
using namespace krovel::smoke;

namespace {

constexpr std::array<int, 6> NoTrigger = {0, 1, 5, 7, 18, 3};
constexpr int Bet20Button = 6;
constexpr int Lines20Button = 5;
constexpr std::int32_t GameBet = 400;

int failures = 0;
void check(bool ok, const char* what) {
    std::printf("%s: %s\n", ok ? "ok" : "FAIL", what);
    std::fflush(stdout);
    if (!ok) ++failures;
}

// Plays one 400-credit game; "playing" comes just before the click, "played"
// once the game is over.
void runPlayer() {
    platform::setMessagesToStandardError(true);
    krovel::krovel& w = startMachine();
    tellRecord(w.state());
    QTimer::singleShot(0, &w, [&w] {
        w.ways[Lines20Button]->press();
        w.setForcedStops(NoTrigger);
        tell("playing");
        w.play[Bet20Button]->press();
        tellRecord(w.state());
        tell("played");
    });
}

// A second machine: what it tells the player goes to standard output, then
// it ends as the program does.
int runSecond() {
    platform::setMessagePresenter([](const platform::Message& m) {
        tell("M " + m.title.toUtf8() + ": " + platform::displayText(m.text).toUtf8().replace('\n', ' '));
    });
    if (!claimWorkingFolder()) return 1;
    tell("started");
    return 0;
}

QByteArray fileBytes(const QString& folder) {
    QFile f(QDir(folder).filePath(playerFileName(1)));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (argc > 2 && qstrcmp(argv[1], "--child") == 0) {
        if (qstrcmp(argv[2], "second") == 0) return runSecond();
        runPlayer();
        return QApplication::exec();
    }

    QTemporaryDir folder;
    // The slowest reels: the kill comes while they turn.
    const PlayerRecord start = krovel::testing::playerRecord(QString(), 0, 0, 0, 1000, 1000, 10, 0);
    SavePlayerRecord(QDir(folder.path()).filePath(playerFileName(1)), start, nullptr);

    QProcess first;
    startChild(first, folder.path(), {QStringLiteral("--child"), QStringLiteral("play")});
    check(!waitForLine(first, "playing", 60000, nullptr).isEmpty(), "the first machine starts its game");
    // The bet is booked a tenth of a second into the game; the slowest reels
    // then turn for seconds.
    QElapsedTimer spin;
    spin.start();
    while (spin.elapsed() < 800) waitForLine(first, "played", 800 - int(spin.elapsed()), nullptr);
    const QByteArray duringSpin = fileBytes(folder.path());

    QProcess second;
    startChild(second, folder.path(), {QStringLiteral("--child"), QStringLiteral("second")});
    QList<QByteArray> told;
    waitForLine(second, "started", 30000, &told);
    second.waitForFinished(30000);
    check(second.exitStatus() == QProcess::NormalExit && second.exitCode() != 0,
          "the second machine ends with a non-zero status");
    check(!told.isEmpty() && told.first().startsWith("M ") && told.first().contains("already running"),
          "the second machine tells the player that the machine is already running there");
    QFile secondErr(QDir(folder.path()).filePath(QStringLiteral("child-stderr.txt")));
    check(secondErr.open(QIODevice::ReadOnly) && secondErr.readAll().contains("already running"),
          "and says so on standard error");
    check(fileBytes(folder.path()) == duringSpin, "the second machine leaves the player file as it was");

    check(first.state() == QProcess::Running, "the first machine is still in its game");
    ::kill(static_cast<pid_t>(first.processId()), SIGKILL);
    first.waitForFinished(10000);
    QList<QByteArray> firstLines;
    while (first.canReadLine()) firstLines << first.readLine().trimmed();
    check(!firstLines.contains("played"), "the kill came while the reels turned");

    const auto killed = savedPlayer(folder.path());
    check(killed.has_value(), "the player file loads after the kill");
    if (killed) {
        std::printf("after the kill: %s\n", recordLine(*killed).constData());
        check(killed->gamesPlayed == start.gamesPlayed + 1 && killed->totalWagered == start.totalWagered + GameBet,
              "the file holds the game whose reels were turning");
        check(killed->bank == start.bank - GameBet + (killed->totalWon - start.totalWon),
              "the game's win is paid in the file");
        check(balanced(*killed), "the file balances");
    }

    QProcess again;
    startChild(again, folder.path(), {QStringLiteral("--child"), QStringLiteral("play")});
    check(!waitForLine(again, "played", 120000, nullptr).isEmpty(), "a new start after the kill plays");
    const auto played = savedPlayer(folder.path());
    check(played && killed && played->gamesPlayed == killed->gamesPlayed + 1, "and its game is in the file");
    again.kill();
    again.waitForFinished(10000);

    std::printf("%d failures\n", failures);
    return failures == 0 ? 0 : 1;
}
