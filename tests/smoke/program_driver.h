#pragma once
// Driving the built program from a smoke test: starting it as the player
// would (as the running user, or as the unprivileged user nobody), finding
// and working its windows with xdotool under Xvfb, and telling what became of
// the files it was given.

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

#include <sys/types.h>

namespace krovel::smoke {

// The program under test, from the test's first argument.
extern QString program;

// How long a wait for the program (a window, a line, its end) may take.
inline constexpr int WaitMs = 30000;

inline constexpr char PlayerFile[] = "zozazi1.vov";
// Bob: 2 games, 4970 credits, 10 won, 40 wagered, 5000 put in, speed 1,
// win counter on; then the record's filler.
inline const QByteArray BobsRecord = QByteArray::fromHex("08000300426f6202000000" "6a1300000a00000028000000"
                                                         "88130000" "01000100") +
                                     QByteArray(9, '\0');

struct Run {
    int status = -1;
    QByteArray out;
};
Run xdotool(const QStringList& arguments);

// The first shown window of process `pid` whose title matches `title` (a
// regular expression), waited for unless `wait` is false; empty when none
// shows.
QString shownWindow(qint64 pid, const QString& title, bool wait = true);

// The top-most shown window of process `pid` whose title matches `title`,
// once `count` such windows show (a message box stands above the window that
// opened it, which may bear the same title); empty when they do not.
QString shownWindowOnTop(qint64 pid, const QString& title, int count = 1);

// Gives `window` the keyboard focus and types `keys` there, one after the
// other ("Return", "ctrl+a ctrl+c").
bool pressKeys(const QString& window, const QString& keys);

// Arguments for the program that make the text of its message boxes
// selectable (a style sheet, which Qt reads from the command line), so that
// messageBoxText can copy it; empty when they cannot be made.
QStringList selectableMessages();
// The text of the message box `window` of a program started with
// selectableMessages(): selected and copied, and read from the X clipboard
// (the test runs in a QGuiApplication on the display). Empty when no text
// comes.
QString messageBoxText(const QString& window);

QProcessEnvironment machineEnvironment();

// How the program is started: by whom, as which command.
struct Launch {
    QString executable = program;
    QStringList arguments;
    QProcessEnvironment env = machineEnvironment();
    uid_t user = 0;
    gid_t group = 0;
};

// The program started as the running user.
Launch asRunningUser();
// The program started as nobody when the test runs as root (which reads and
// writes past any file's permissions), else as the running user. Makes
// `base` enterable by all and puts there what nobody needs: a copy of the
// program and a home. Absent when nobody cannot be made ready.
std::optional<Launch> asUnprivilegedUser(const QString& base);

// A program started by the test, its standard error collected; ended with
// SIGTERM when the test is done with it.
class Machine {
public:
    Machine(const QString& folder, const QProcessEnvironment& env, const QString& executable = program,
            const QStringList& arguments = {});
    Machine(const QString& folder, const Launch& launch)
        : Machine(folder, launch.env, launch.executable, launch.arguments) {}
    ~Machine();
    Machine(const Machine&) = delete;
    Machine& operator=(const Machine&) = delete;

    qint64 pid() const { return m_process.processId(); }
    void terminate();
    bool running() const { return m_process.state() == QProcess::Running; }
    // Waits for the end; false when the program still runs.
    bool finish() { return m_process.state() == QProcess::NotRunning || m_process.waitForFinished(WaitMs); }
    QProcess::ExitStatus exitStatus() const { return m_process.exitStatus(); }
    int exitCode() const { return m_process.exitCode(); }

    // Standard error until it holds `text`; false when the program ends or
    // the time runs out first.
    bool waitForError(const QByteArray& text);
    QByteArray error();

private:
    QProcess m_process;
    QByteArray m_error;
};

// What a file is: its bytes, its inode and its change time (a rename or a
// write changes one of them). Links are followed.
struct FileState {
    QByteArray bytes;
    ino_t inode = 0;
    std::int64_t changed = 0;
    bool operator==(const FileState& o) const {
        return bytes == o.bytes && inode == o.inode && changed == o.changed;
    }
    bool operator!=(const FileState& o) const { return !(*this == o); }
};
std::optional<FileState> stateOf(const QString& path);

bool writeFile(const QString& path, const QByteArray& bytes, QFile::Permissions permissions = {});

// Every name in `folder`, hidden ones included.
QStringList namesIn(const QString& folder);

}  // namespace krovel::smoke
