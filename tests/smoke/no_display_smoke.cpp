// The real program started without a reachable X display: it says so on its
// standard error, with how to run it, and ends with a failure status before
// it touches any player file. With a display, or on the offscreen platform, it
// starts as usual. Run under Xvfb: argument 1 is the program.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>

#include "program_test_main.h"

namespace {

QString program;

// A display number that no X server of this machine serves.
QString deadDisplay() {
    int n = 4000;
    while (QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n)) || QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(n)))
        ++n;
    return QStringLiteral(":%1").arg(n);
}

}  // namespace

class NoDisplaySmoke : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY2(QFile::exists(program), qPrintable(program)); }

    void noDisplay_data() {
        QTest::addColumn<QString>("display");   // "-": unset
        QTest::addColumn<QString>("platform");  // "-": unset
        QTest::addColumn<QString>("named");     // the display as the message names it
        const QString dead = deadDisplay();
        QTest::newRow("no DISPLAY") << "-" << "-" << "DISPLAY is not set";
        QTest::newRow("a display no server serves") << dead << "-" << QStringLiteral("DISPLAY is ") + dead;
        QTest::newRow("the X platform asked for") << "-" << "xcb" << "DISPLAY is not set";
    }
    void noDisplay() {
        QFETCH(QString, display);
        QFETCH(QString, platform);
        QFETCH(QString, named);
        QTemporaryDir folder;
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE", "WAYLAND_DISPLAY"})
            env.remove(QString::fromLatin1(name));
        if (display != QLatin1String("-")) env.insert(QStringLiteral("DISPLAY"), display);
        if (platform != QLatin1String("-")) env.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
        child.setProcessEnvironment(env);
        child.setWorkingDirectory(folder.path());
        child.start(program, {});
        QVERIFY(child.waitForFinished(30000));
        const QString err = QString::fromLocal8Bit(child.readAllStandardError());
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QVERIFY2(child.exitCode() != 0, qPrintable(err));
        QVERIFY2(err.startsWith(QStringLiteral("krovel: no X display could be opened (") + named + QStringLiteral(").")),
                 qPrintable(err));
        QVERIFY2(err.contains(QStringLiteral("desktop")), qPrintable(err));
        QVERIFY2(err.contains(QStringLiteral("xvfb-run -a ") + program), qPrintable(err));
        QVERIFY2(!err.contains(QStringLiteral("Reinstalling")), qPrintable(err));
        QVERIFY(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
    }

    // The machine starts and creates the first player's file; a termination
    // signal then ends it as the exit does.
    void withAPlatformItStarts_data() {
        QTest::addColumn<QString>("platform");
        QTest::newRow("the X server") << "xcb";
        QTest::newRow("offscreen, no DISPLAY") << "offscreen";
    }
    void withAPlatformItStarts() {
        QFETCH(QString, platform);
        QTemporaryDir folder;
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
        if (platform != QLatin1String("xcb")) env.remove(QStringLiteral("DISPLAY"));
        child.setProcessEnvironment(env);
        child.setWorkingDirectory(folder.path());
        child.start(program, {});
        QVERIFY(child.waitForStarted(30000));
        const QString file = folder.filePath(QStringLiteral("zozazi1.vov"));
        // Waits on the child, not on a clock: each wait ends early when it ends.
        for (int i = 0; i < 300 && !QFile::exists(file) && child.state() == QProcess::Running; ++i)
            child.waitForFinished(100);
        QVERIFY2(QFile::exists(file), child.readAllStandardError().constData());
        ::kill(static_cast<pid_t>(child.processId()), SIGTERM);
        QVERIFY(child.waitForFinished(30000));
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    }
};

int main(int argc, char* argv[]) {
    return krovel::smoke::runProgramTest<NoDisplaySmoke>(argc, argv, program);
}

#include "no_display_smoke.moc"
