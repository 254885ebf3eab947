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

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>
#include <csignal>
#include <optional>

#include <sys/stat.h>

#include "program_driver.h"
#include "program_test_main.h"

using namespace krovel::smoke;

namespace {

// A temporary file as a save of the running machine leaves it while it writes.
constexpr char SaveTemporary[] = "zozazi1.vov~krovel-saving.Ab12Cd";

// Places on the windows, in pixels from their top-left corner: the menu
// bar's first command ("&about"), and the About window's "&System Info..."
// button (120, 2040, 1245 x 345 twips, 15 twips a pixel).
constexpr int AboutMenuX = 20, AboutMenuY = 10;
constexpr int SystemInfoX = (120 + 1245 / 2) / 15, SystemInfoY = (2040 + 345 / 2) / 15;

QString windowName(const QString& window) {
    return QString::fromUtf8(xdotool({QStringLiteral("getwindowname"), window}).out);
}

bool clickAt(const QString& window, int x, int y) {
    return xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), window, QString::number(x),
                    QString::number(y), QStringLiteral("click"), QStringLiteral("1")})
               .status == 0;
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
        QCOMPARE(namesIn(folder.path()), QStringList({QString::fromLatin1(PlayerFile), QString::fromLatin1(SaveTemporary)}));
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
        const std::optional<Launch> launch = asUnprivilegedUser(base.path());
        QVERIFY2(launch, "nobody could not be made ready to run the program");
        QVERIFY(::chown(QFile::encodeName(folder).constData(), launch->user, launch->group) == 0);
        // Written to and entered, not read.
        QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0311) == 0);
        const auto readable = qScopeGuard([&] { ::chmod(QFile::encodeName(folder).constData(), 0700); });

        Machine machine(folder, *launch);
        QVERIFY2(machine.waitForError("krovel: could not lock the folder " +
                                      QFile::encodeName(QDir::toNativeSeparators(folder)) + ": Permission denied"),
                 machine.error().constData());
        QVERIFY2(machine.error().contains("start Krovel in a folder you may read and write"), machine.error().constData());
        const QString message = shownWindow(machine.pid(), QStringLiteral("^RADAZ_IZIVER$"));
        QVERIFY(!message.isEmpty());
        QVERIFY(pressKeys(message, QStringLiteral("Return")));
        QVERIFY(machine.finish());
        QCOMPARE(machine.exitStatus(), QProcess::NormalExit);
        QVERIFY(machine.exitCode() != 0);
        QVERIFY2(machine.error().count("krovel:") == 1, machine.error().constData());  // one line of its own
        QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0700) == 0);
        QVERIFY(namesIn(folder).isEmpty());
    }
};

int main(int argc, char* argv[]) {
    return krovel::smoke::runProgramTest<RealStartupSmoke>(argc, argv, program);
}

#include "real_startup_smoke.moc"
