/*
 * Drives the built program from smoke tests under X. xdotool runs with a bounded wait; windows are
 * found by process id and title, keys are typed into them, and message box text is read by
 * selecting it and copying it to the clipboard. A Launch says who starts the program and with
 * which command: the running user directly, or nobody through setpriv with a prepared folder when
 * the test runs as root. Machine wraps a QProcess whose standard error builds up in m_error across
 * calls to waitForError and error, and it is terminated, then killed, on destruction. stateOf,
 * writeFile and namesIn let tests compare files before and after a run.
 */
#include "program_driver.h"

#include <QClipboard>
#include <QDeadlineTimer>
#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace krovel::smoke {

QString program;

Run xdotool(const QStringList& arguments) {
    QProcess tool;
    tool.start(QStringLiteral("xdotool"), arguments);
    Run run;
    // If xdotool has not finished after WaitMs, it is killed and the default Run comes back:
    // status -1, no output.
    if (!tool.waitForFinished(WaitMs)) {
        tool.kill();
        tool.waitForFinished();
        return run;
    }
    // A crash maps to -1, so a caller counts success only when the tool exits normally with code
    // 0.
    run.status = tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1;
    run.out = tool.readAllStandardOutput().trimmed();
    return run;
}

QString shownWindow(qint64 pid, const QString& title, bool wait) {
    QStringList arguments{QStringLiteral("search")};
    // --sync makes xdotool block until a match exists; xdotool() still stops it after WaitMs.
    if (wait) arguments << QStringLiteral("--sync");
    arguments << QStringLiteral("--all") << QStringLiteral("--onlyvisible") << QStringLiteral("--pid") << QString::number(pid)
              << QStringLiteral("--name") << title;
    const Run run = xdotool(arguments);
    // Only the first of the window ids, one per line, is returned.
    return run.status == 0 ? QString::fromLatin1(run.out.split('\n').first()) : QString();
}

QString shownWindowOnTop(qint64 pid, const QString& title, int count) {
    const QDeadlineTimer deadline(WaitMs);
    for (;;) {
        const Run run = xdotool({QStringLiteral("search"), QStringLiteral("--all"), QStringLiteral("--onlyvisible"),
                                 QStringLiteral("--pid"), QString::number(pid), QStringLiteral("--name"), title});
        const QList<QByteArray> windows = run.out.split('\n');
        // Polled every 100 ms without --sync, because `count` windows are needed rather than just
        // one. Splitting empty output still gives one element, so the status check is what rules
        // out no match.
        if (run.status == 0 && windows.size() >= count) return QString::fromLatin1(windows.last());
        if (deadline.hasExpired()) return QString();
        QThread::msleep(100);
    }
}

bool pressKeys(const QString& window, const QString& keys) {
    // Focus is synced before the keys are sent; each key becomes its own argument, and doubled
    // spaces give no empty ones.
    return xdotool(QStringList{QStringLiteral("windowfocus"), QStringLiteral("--sync"), window, QStringLiteral("key")} +
                   keys.split(QLatin1Char(' '), Qt::SkipEmptyParts))
               .status == 0;
}

QStringList selectableMessages() {
    // Static, so the folder and its sheet last for the whole test run and are written only once,
    // however many children are started.
    static QTemporaryDir folder;
    const QString sheet = folder.filePath(QStringLiteral("selectable-messages.qss"));
    // Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard
    if (!QFile::exists(sheet) && !writeFile(sheet, "QMessageBox { messagebox-text-interaction-flags: 3; }\n"))
        return {};
    return {QStringLiteral("-stylesheet"), sheet};
}

QString messageBoxText(const QString& window) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    // Without a clipboard nothing can be read, so the result is empty.
    if (!clipboard) return QString();
    // Emptied first, so that whatever is read afterwards is the box's.
    clipboard->clear();
    // Lets the clear reach the display before the copy is made.
    QCoreApplication::processEvents();
    // A click on the text's first line, right of the icon, gives the text the
    // focus; Return still presses the box's button.
    if (xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), window, QStringLiteral("150"),
                 QStringLiteral("20"), QStringLiteral("click"), QStringLiteral("1")})
                .status != 0 ||
        !pressKeys(window, QStringLiteral("ctrl+a ctrl+c")))
        return QString();
    // Checks the clipboard every 50 ms until text appears or WaitMs passes.
    const QDeadlineTimer deadline(WaitMs);
    while (!deadline.hasExpired()) {
        QCoreApplication::processEvents();
        const QString text = clipboard->text();
        if (!text.isEmpty()) return text;
        QThread::msleep(50);
    }
    return QString();
}

QProcessEnvironment machineEnvironment() {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    // SDL's dummy audio driver lets the program run without a sound device.
    env.insert(QStringLiteral("SDL_AUDIODRIVER"), QStringLiteral("dummy"));
    return env;
}

Launch asRunningUser() {
    Launch launch;
    launch.user = ::geteuid();
    launch.group = ::getegid();
    return launch;
}

std::optional<Launch> asUnprivilegedUser(const QString& base) {
    // When the test does not run as root, nobody is not used at all.
    if (::geteuid() != 0) return asRunningUser();
    // nobody needs to reach the folders under `base` and the program, and a home.
    const passwd* nobody = ::getpwnam("nobody");
    if (!nobody) return std::nullopt;
    Launch launch;
    launch.user = nobody->pw_uid;
    launch.group = nobody->pw_gid;
    const QString home = QDir(base).filePath(QStringLiteral("home"));
    const QString executable = QDir(base).filePath(QStringLiteral("krovel"));
    // Each step stops the chain when it fails. With 0711 on `base`, nobody can pass through
    // without listing it; the home is owned by nobody with mode 0700.
    if (!QDir().mkdir(home) || ::chmod(QFile::encodeName(base).constData(), 0711) != 0 ||
        !QFile::copy(program, executable) || ::chmod(QFile::encodeName(executable).constData(), 0755) != 0 ||
        ::chown(QFile::encodeName(home).constData(), launch.user, launch.group) != 0 ||
        ::chmod(QFile::encodeName(home).constData(), 0700) != 0)
        return std::nullopt;
    // setpriv sets the user and group ids and clears supplementary groups before running the
    // copied executable.
    launch.arguments = QStringList{QStringLiteral("--reuid=%1").arg(launch.user),
                                   QStringLiteral("--regid=%1").arg(launch.group), QStringLiteral("--clear-groups"),
                                   QStringLiteral("--"), executable};
    launch.executable = QStringLiteral("setpriv");
    launch.env.remove(QStringLiteral("XAUTHORITY"));
    launch.env.insert(QStringLiteral("HOME"), home);
    launch.env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home);
    return launch;
}

Machine::Machine(const QString& folder, const QProcessEnvironment& env, const QString& executable,
                 const QStringList& arguments) {
    m_process.setWorkingDirectory(folder);
    m_process.setProcessEnvironment(env);
    // waitForReadyRead waits on this channel, so it wakes when standard error has output.
    m_process.setReadChannel(QProcess::StandardError);
    m_process.start(executable, arguments);
    m_process.waitForStarted(WaitMs);
}

Machine::~Machine() {
    // When the process has already ended, there is nothing to stop.
    if (m_process.state() == QProcess::NotRunning) return;
    terminate();
    // SIGTERM is sent first, and SIGKILL follows only if the process is still running after
    // WaitMs.
    if (!m_process.waitForFinished(WaitMs)) m_process.kill();
    m_process.waitForFinished();
}

void Machine::terminate() { ::kill(static_cast<pid_t>(pid()), SIGTERM); }

bool Machine::waitForError(const QByteArray& text) {
    const QDeadlineTimer deadline(WaitMs);
    for (;;) {
        // Output is appended, so text read in earlier calls is kept and matched along with the new
        // output.
        m_error += m_process.readAllStandardError();
        if (m_error.contains(text)) return true;
        if (deadline.hasExpired() || m_process.state() == QProcess::NotRunning) return false;
        m_process.waitForReadyRead(static_cast<int>(qMin<qint64>(deadline.remainingTime(), 200)));
    }
}

QByteArray Machine::error() {
    m_error += m_process.readAllStandardError();
    return m_error;
}

std::optional<FileState> stateOf(const QString& path) {
    // stat follows links; a failure of either stat or open gives nullopt.
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0) return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    // The change time is stored in nanoseconds: 2 s and 5 ns become 2000000005.
    return FileState{file.readAll(), status.st_ino,
                     std::int64_t{status.st_ctim.tv_sec} * 1000000000 + status.st_ctim.tv_nsec};
}

bool writeFile(const QString& path, const QByteArray& bytes, QFile::Permissions permissions) {
    QFile file(path);
    // A failed open or a short write gives false.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) return false;
    file.close();
    // Empty permissions mean the file keeps the permissions it was created with.
    return permissions == QFile::Permissions{} || file.setPermissions(permissions);
}

QStringList namesIn(const QString& folder) {
    // Sorted by name, with hidden and system entries and without "." and "..".
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

}  // namespace krovel::smoke
