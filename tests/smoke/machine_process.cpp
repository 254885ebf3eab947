/*
 * Helpers for both sides of a smoke test in which the real machine runs as a child process. In the
 * child, the main window is built after the working folder is claimed, and the player record is
 * reported as an "R" line on standard output, flushed at once. In the test, the same executable is
 * started again in a chosen folder and its output is read until a line with a given prefix
 * appears. "R" lines are parsed back into records and the saved slot-1 player file is loaded for
 * comparison. recordLine and recordOfLine write and read the same five counters in the same order.
 */
#include "machine_process.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <cstdio>
#include <cstdlib>

#include "machine/main_window.h"
#include "machine/signal_exit.h"
#include "machine/working_folder.h"
#include "players/player_globals.h"

namespace krovel::smoke {

krovel& startMachine() {
    // When the folder cannot be claimed, the process ends with status 1 before any window exists.
    if (!claimWorkingFolder()) std::exit(1);
    auto* window = new krovel;  // lives until the program ends
    // The signal hook is in place before Form_Load runs, so a termination signal that comes during
    // start-up already finds it.
    exitOnTerminationSignals(*window);
    window->Form_Load();
    return *window;
}

void tell(const QByteArray& line) {
    std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stdout);
    std::fputc('\n', stdout);
    // Flushing each line matters because standard output to a pipe is fully buffered; without it,
    // a child killed with SIGKILL could take lines it had already written with it.
    std::fflush(stdout);
}

void tellRecord(const GameState& s) { tell(recordLine(playerRecordOf(s))); }

QByteArray recordLine(const PlayerRecord& r) {
    return QByteArrayLiteral("R ") + QByteArray::number(r.gamesPlayed) + ' ' + QByteArray::number(r.bank) + ' ' +
           QByteArray::number(r.totalWon) + ' ' + QByteArray::number(r.totalWagered) + ' ' +
           QByteArray::number(r.totalInvested);
}

std::optional<PlayerRecord> recordOfLine(const QByteArray& line) {
    const QList<QByteArray> parts = line.trimmed().split(' ');
    // Any line that is not exactly six space-separated fields led by "R" gives nullopt; a field
    // that is not a number parses as 0.
    if (parts.size() != 6 || parts[0] != "R") return std::nullopt;
    PlayerRecord r;
    r.gamesPlayed = parts[1].toInt();
    r.bank = parts[2].toInt();
    r.totalWon = parts[3].toInt();
    r.totalWagered = parts[4].toInt();
    r.totalInvested = parts[5].toInt();
    return r;
}

bool balanced(const PlayerRecord& r) {
    // The sums are widened to 64 bits so they cannot overflow. Example: bank 4970, invested 5000,
    // won 10, wagered 40 gives -30 on both sides.
    return std::int64_t{r.bank} - r.totalInvested == std::int64_t{r.totalWon} - r.totalWagered;
}

void startChild(QProcess& child, const QString& folder, const QStringList& arguments) {
    child.setWorkingDirectory(folder);
    child.setProcessChannelMode(QProcess::SeparateChannels);
    // Appending means every child started in one folder writes into the same child-stderr.txt.
    child.setStandardErrorFile(QDir(folder).filePath(QStringLiteral("child-stderr.txt")), QIODevice::Append);
    child.start(QCoreApplication::applicationFilePath(), arguments);
    child.waitForStarted(10000);
}

QByteArray waitForLine(QProcess& child, const QByteArray& prefix, int timeoutMs, QList<QByteArray>* seen) {
    QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        while (child.canReadLine()) {
            const QByteArray line = child.readLine().trimmed();
            if (seen) *seen << line;
            if (line.startsWith(prefix)) return line;
        }
        // This is checked only after the readable lines are drained, so lines written just before
        // the child ended still count.
        if (child.state() == QProcess::NotRunning) return QByteArray();
        // Each wait lasts at most 200 ms, so the child's state and the deadline are checked again
        // often.
        child.waitForReadyRead(static_cast<int>(qMin<qint64>(deadline.remainingTime(), 200)));
    }
    return QByteArray();
}

std::optional<PlayerRecord> savedPlayer(const QString& folder) {
    PlayerRecord r;
    // The third argument is given as nullptr; a load that fails gives nullopt.
    if (!LoadPlayerRecord(QDir(folder).filePath(playerFileName(1)), r, nullptr)) return std::nullopt;
    return r;
}

}  // namespace krovel::smoke
