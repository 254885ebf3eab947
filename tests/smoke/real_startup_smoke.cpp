// The start-up of the built program itself (argument 1), under Xvfb, its
// windows found and driven with xdotool:
//
// 1. A second copy started in the folder of a running machine says that the
//    machine is already running and shows its message; ended by SIGTERM while
//    the message shows, it has left the first machine's player file and a
//    temporary file of the first machine's save as they were, and has shown
//    no machine.
// 2. A program the machine starts (System Info in the About window) does not
//    keep the folder's lock once the machine has ended: a new machine starts
//    in the folder while that program still runs.
// 3. A folder that cannot be locked (the player may write and enter it but
//    not read it) is not played in: the program says why on standard error
//    and in a message, creates no player file, and ends with a non-zero
//    status. Root reads any folder, so as root the program runs as the
//    unprivileged user nobody; Xvfb is started with -ac so that it may use
//    the display.

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>
#include <csignal>
#include <optional>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "program_test_main.h"

namespace {

QString program;

constexpr int WaitMs = 30000;
constexpr char PlayerFile[] = "zozazi1.vov";
// A temporary file as a save of the running machine leaves it while it writes.
constexpr char SaveTemporary[] = "zozazi1.vov~krovel-saving.Ab12Cd";
// Bob: 2 games, 4970 credits, 10 won, 40 wagered, 5000 put in, speed 1,
// win counter on; then the record's filler.
const QByteArray BobsRecord = QByteArray::fromHex("08000300426f6202000000" "6a1300000a00000028000000"
                                                  "88130000" "01000100") + QByteArray(9, '\0');

// Places on the windows, in pixels from their top-left corner: the menu
// bar's first command ("&about"), and the About window's "&System Info..."
// button (120, 2040, 1245 x 345 twips, 15 twips a pixel).
constexpr int AboutMenuX = 20, AboutMenuY = 10;
constexpr int SystemInfoX = (120 + 1245 / 2) / 15, SystemInfoY = (2040 + 345 / 2) / 15;

struct Run {
    int status = -1;
    QByteArray out;
};

Run xdotool(const QStringList& arguments) {
    QProcess tool;
    tool.start(QStringLiteral("xdotool"), arguments);
    Run run;
    if (!tool.waitForFinished(WaitMs)) {
        tool.kill();
        tool.waitForFinished();
        return run;
    }
    run.status = tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1;
    run.out = tool.readAllStandardOutput().trimmed();
    return run;
}

// The first shown window of process `pid` whose title matches `title` (a
// regular expression), waited for; empty when none shows.
QString shownWindow(qint64 pid, const QString& title, bool wait = true) {
    QStringList arguments{QStringLiteral("search")};
    if (wait) arguments << QStringLiteral("--sync");
    arguments << QStringLiteral("--all") << QStringLiteral("--onlyvisible") << QStringLiteral("--pid") << QString::number(pid)
              << QStringLiteral("--name") << title;
    const Run run = xdotool(arguments);
    return run.status == 0 ? QString::fromLatin1(run.out.split('\n').first()) : QString();
}

QString windowName(const QString& window) {
    return QString::fromUtf8(xdotool({QStringLiteral("getwindowname"), window}).out);
}

bool clickAt(const QString& window, int x, int y) {
    return xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), window, QString::number(x),
                    QString::number(y), QStringLiteral("click"), QStringLiteral("1")})
               .status == 0;
}

QProcessEnvironment machineEnvironment() {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("SDL_AUDIODRIVER"), QStringLiteral("dummy"));
    return env;
}

// A program started by the test, its standard error collected; ended with
// SIGTERM when the test is done with it.
class Machine {
public:
    Machine(const QString& folder, const QProcessEnvironment& env, const QString& executable = program,
            const QStringList& arguments = {}) {
        m_process.setWorkingDirectory(folder);
        m_process.setProcessEnvironment(env);
        m_process.setReadChannel(QProcess::StandardError);
        m_process.start(executable, arguments);
        m_process.waitForStarted(WaitMs);
    }
    ~Machine() {
        if (m_process.state() == QProcess::NotRunning) return;
        terminate();
        if (!m_process.waitForFinished(WaitMs)) m_process.kill();
        m_process.waitForFinished();
    }
    Machine(const Machine&) = delete;
    Machine& operator=(const Machine&) = delete;

    qint64 pid() const { return m_process.processId(); }
    void terminate() { ::kill(static_cast<pid_t>(pid()), SIGTERM); }
    bool running() const { return m_process.state() == QProcess::Running; }
    bool finish() { return m_process.state() == QProcess::NotRunning || m_process.waitForFinished(WaitMs); }
    QProcess::ExitStatus exitStatus() const { return m_process.exitStatus(); }
    int exitCode() const { return m_process.exitCode(); }

    // Standard error until it holds `text`; false when the program ends or
    // the time runs out first.
    bool waitForError(const QByteArray& text) {
        const QDeadlineTimer deadline(WaitMs);
        for (;;) {
            m_error += m_process.readAllStandardError();
            if (m_error.contains(text)) return true;
            if (deadline.hasExpired() || m_process.state() == QProcess::NotRunning) return false;
            m_process.waitForReadyRead(static_cast<int>(qMin<qint64>(deadline.remainingTime(), 200)));
        }
    }
    QByteArray error() {
        m_error += m_process.readAllStandardError();
        return m_error;
    }

private:
    QProcess m_process;
    QByteArray m_error;
};

// What a file is: its bytes, its inode and its change time (a rename or a
// write changes one of them).
struct FileState {
    QByteArray bytes;
    ino_t inode = 0;
    std::int64_t changed = 0;
    bool operator==(const FileState& o) const {
        return bytes == o.bytes && inode == o.inode && changed == o.changed;
    }
};

std::optional<FileState> stateOf(const QString& path) {
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0) return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    return FileState{file.readAll(), status.st_ino,
                     std::int64_t{status.st_ctim.tv_sec} * 1000000000 + status.st_ctim.tv_nsec};
}

bool writeFile(const QString& path, const QByteArray& bytes, QFile::Permissions permissions = {}) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) return false;
    file.close();
    return permissions == QFile::Permissions{} || file.setPermissions(permissions);
}

// The pid that `file` will hold, waited for.
pid_t pidWrittenTo(const QString& path) {
    const QDeadlineTimer deadline(WaitMs);
    while (!deadline.hasExpired()) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly)) {
            const QByteArray text = file.readAll();
            if (text.endsWith('\n')) return static_cast<pid_t>(text.trimmed().toInt());
        }
        QThread::msleep(50);
    }
    return 0;
}

}  // namespace

class RealStartupSmoke : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        QVERIFY2(QFile::exists(program), qPrintable(program));
        QVERIFY2(xdotool({QStringLiteral("version")}).status == 0, "xdotool is needed to drive the windows");
    }

    void secondCopyEndedWhileItsMessageShows() {
        QTemporaryDir folder;
        QVERIFY(writeFile(folder.filePath(PlayerFile), BobsRecord));
        Machine first(folder.path(), machineEnvironment());
        QVERIFY2(!shownWindow(first.pid(), QStringLiteral("^Current Player")).isEmpty(), first.error().constData());
        // Planted once the first machine's start-up has cleared its leftovers:
        // a save of the first machine under way.
        QVERIFY(writeFile(folder.filePath(SaveTemporary), BobsRecord));
        const auto player = stateOf(folder.filePath(PlayerFile));
        const auto temporary = stateOf(folder.filePath(SaveTemporary));
        QVERIFY(player && temporary);

        Machine second(folder.path(), machineEnvironment());
        QVERIFY2(second.waitForError("krovel: the machine is already running in " +
                                     QFile::encodeName(QDir::toNativeSeparators(folder.path()))),
                 second.error().constData());
        QVERIFY(!shownWindow(second.pid(), QStringLiteral("^RADAZ_IZIVER$")).isEmpty());
        QVERIFY(shownWindow(second.pid(), QStringLiteral("^Current Player"), false).isEmpty());
        second.terminate();
        QVERIFY(second.finish());

        QVERIFY(stateOf(folder.filePath(PlayerFile)) == player);
        QVERIFY(stateOf(folder.filePath(SaveTemporary)) == temporary);
        QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList({QString::fromLatin1(PlayerFile), QString::fromLatin1(SaveTemporary)}));
        QVERIFY(first.running());
    }

    void programStartedByTheMachineKeepsNoLock() {
        QTemporaryDir folder, tools;
        // The system-information program: a script that tells its pid and
        // then runs on, holding whatever it was given.
        const QString pidFile = tools.filePath(QStringLiteral("child.pid"));
        const QString sysInfo = tools.filePath(QStringLiteral("sysinfo"));
        QVERIFY(writeFile(sysInfo, QStringLiteral("#!/bin/sh\necho $$ > '%1'\nexec sleep 600\n").arg(pidFile).toUtf8(),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        const QString registry = tools.filePath(QStringLiteral("registry.json"));
        QVERIFY(writeFile(registry, QStringLiteral(R"({ "HKEY_LOCAL_MACHINE": {
                                                         "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO": {
                                                           "PATH": { "type": 1, "text": "%1" } } } })")
                                        .arg(sysInfo)
                                        .toUtf8()));
        QProcessEnvironment env = machineEnvironment();
        env.insert(QStringLiteral("KROVEL_REGISTRY"), registry);

        pid_t child = 0;
        const auto endChild = qScopeGuard([&child] {
            if (child > 0) ::kill(child, SIGKILL);
        });
        {
            Machine first(folder.path(), env);
            const QString main = shownWindow(first.pid(), QStringLiteral("^Current Player"));
            QVERIFY2(!main.isEmpty(), first.error().constData());
            QVERIFY(clickAt(main, AboutMenuX, AboutMenuY));
            const QString about = shownWindow(first.pid(), QStringLiteral("^About "));
            QVERIFY(!about.isEmpty());
            QVERIFY(clickAt(about, SystemInfoX, SystemInfoY));
            child = pidWrittenTo(pidFile);
            QVERIFY2(child > 0, "System Info started no program");
            first.terminate();  // the machine's own exit
            QVERIFY(first.finish());
            QCOMPARE(first.exitStatus(), QProcess::NormalExit);
        }
        QVERIFY2(::kill(child, 0) == 0, "the started program runs on after the machine");

        Machine again(folder.path(), machineEnvironment());
        const QString shown = shownWindow(again.pid(), QStringLiteral("."));
        QVERIFY2(windowName(shown).startsWith(QStringLiteral("Current Player")), again.error().constData());
        QVERIFY(!again.error().contains("already running"));
        QVERIFY(again.running());
    }

    void folderThatCannotBeLocked() {
        QTemporaryDir base;
        const QString folder = base.filePath(QStringLiteral("play"));
        QVERIFY(QDir().mkdir(folder));
        QProcessEnvironment env = machineEnvironment();
        QString executable = program;
        QStringList arguments;
        if (::geteuid() == 0) {
            // nobody needs to reach the folder and the program, and a home.
            const passwd* nobody = ::getpwnam("nobody");
            QVERIFY(nobody);
            const QString home = base.filePath(QStringLiteral("home"));
            executable = base.filePath(QStringLiteral("krovel"));
            QVERIFY(QDir().mkdir(home));
            QVERIFY(::chmod(QFile::encodeName(base.path()).constData(), 0711) == 0);
            QVERIFY(QFile::copy(program, executable));
            QVERIFY(::chmod(QFile::encodeName(executable).constData(), 0755) == 0);
            for (const QString& owned : {folder, home})
                QVERIFY(::chown(QFile::encodeName(owned).constData(), nobody->pw_uid, nobody->pw_gid) == 0);
            QVERIFY(::chmod(QFile::encodeName(home).constData(), 0700) == 0);
            arguments = QStringList{QStringLiteral("--reuid=%1").arg(nobody->pw_uid),
                                    QStringLiteral("--regid=%1").arg(nobody->pw_gid), QStringLiteral("--clear-groups"),
                                    QStringLiteral("--"), executable};
            executable = QStringLiteral("setpriv");
            env.remove(QStringLiteral("XAUTHORITY"));
            env.insert(QStringLiteral("HOME"), home);
            env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home);
        }
        // Written to and entered, not read.
        QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0311) == 0);
        const auto readable = qScopeGuard([&] { ::chmod(QFile::encodeName(folder).constData(), 0700); });

        Machine machine(folder, env, executable, arguments);
        QVERIFY2(machine.waitForError("krovel: could not lock the folder " +
                                      QFile::encodeName(QDir::toNativeSeparators(folder)) + ": Permission denied"),
                 machine.error().constData());
        QVERIFY2(machine.error().contains("start Krovel in a folder you may read and write"), machine.error().constData());
        const QString message = shownWindow(machine.pid(), QStringLiteral("^RADAZ_IZIVER$"));
        QVERIFY(!message.isEmpty());
        QVERIFY(xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), message, QStringLiteral("key"),
                         QStringLiteral("Return")})
                    .status == 0);
        QVERIFY(machine.finish());
        QCOMPARE(machine.exitStatus(), QProcess::NormalExit);
        QVERIFY(machine.exitCode() != 0);
        QVERIFY2(machine.error().count("krovel:") == 1, machine.error().constData());  // one line of its own
        QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0700) == 0);
        QVERIFY(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
    }
};

int main(int argc, char* argv[]) {
    return krovel::smoke::runProgramTest<RealStartupSmoke>(argc, argv, program);
}

#include "real_startup_smoke.moc"
