// A slot-1 file that cannot be read and cannot be copied aside is written
// over by no one: not by the options window, not by the commits of play, not
// by the exit. Every save tries the copy again first and writes once it
// succeeds; meanwhile the player is told that play is not being saved.
//
// The working folder is made unwritable (read-only, or immutable for root,
// whom permissions do not stop), so the copy "zozazi1.vov.bad" fails; the
// player file is a link to a damaged record in a folder that can be written,
// which no save may reach: once copied aside, the damaged file's name is
// given a new file and what the link led to stays as it was.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QtTest>

#include <unistd.h>

#include "players/options_window.h"
#include "support/machine_fixture.h"

using namespace krovel;
using krovel::testing::MachineFixture;

namespace {

const QByteArray Damaged = QByteArray("\x05\x00\x11", 3) + QByteArray(37, '\x7f');

// Makes a folder unwritable for as long as it lives.
class UnwritableFolder {
public:
    explicit UnwritableFolder(const QString& path) : m_path(path) { set(true); }
    ~UnwritableFolder() { set(false); }
    bool works() const { return m_works; }
    void release() { set(false); }

private:
    void set(bool on) {
        if (on == m_on) return;
        if (::geteuid() == 0)
            m_works = QProcess::execute(QStringLiteral("chattr"), {on ? QStringLiteral("+i") : QStringLiteral("-i"), m_path}) == 0;
        else
            m_works = QFile::setPermissions(m_path, on ? QFile::ReadOwner | QFile::ExeOwner
                                                       : QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        m_on = on && m_works;
    }
    QString m_path;
    bool m_on = false;
    bool m_works = false;
};

QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The damaged record in store/, and zozazi1.vov a link to it.
void layOut(MachineFixture& m) {
    QVERIFY(QDir(m.workDir()).mkdir(QStringLiteral("store")));
    QFile target(m.filePath(QStringLiteral("store/money.vov")));
    QVERIFY(target.open(QIODevice::WriteOnly));
    target.write(Damaged);
    target.close();
    QVERIFY(QFile::link(QStringLiteral("store/money.vov"), m.filePath(QStringLiteral("zozazi1.vov"))));
}

bool anyMessageSays(const MachineFixture& m, const QString& words) {
    for (const auto& message : m.messages)
        if (message.text.contains(words)) return true;
    return false;
}

}  // namespace

class DamagedPlayerFileTest : public QObject {
    Q_OBJECT

private slots:
    void neverWrittenOverUntilCopiedAside() {
        MachineFixture m;
        layOut(m);
        UnwritableFolder folder(m.workDir());
        if (!folder.works()) QSKIP("the working folder cannot be made unwritable here");
        const QString target = m.filePath(QStringLiteral("store/money.vov"));
        m.start();
        QCOMPARE(m.messages.size(), std::size_t(1));
        QVERIFY2(m.messages[0].text.contains(QStringLiteral("could not be copied aside")), qPrintable(m.messages[0].text));

        // The options window's saves: activation, O.K., the close box.
        m.window().mnuplayer->trigger();
        frmkroveloptions* options = frmkroveloptions::loaded();
        QVERIFY(options);
        options->btnokplayer->click();
        options->close();
        QCOMPARE(bytesOf(target), Damaged);
        QVERIFY(m.window().isVisible());

        // The commits of play: told once that play is not being saved.
        const std::size_t shown = m.messages.size();
        m.window().COINSIN->click();
        m.window().COINSIN->click();
        m.playWithStops(1, {0, 2, 1, 2, 1, 4});
        QCOMPARE(bytesOf(target), Damaged);
        QCOMPARE(m.messages.size(), shown + 1);
        QVERIFY2(m.messages.back().text.contains(QStringLiteral("Play goes on unsaved")), qPrintable(m.messages.back().text));

        // The exit tells the truth and leaves the file as it is.
        m.window().mnuexit_Click();
        QVERIFY(m.programEnded);
        QCOMPARE(bytesOf(target), Damaged);
        QVERIFY2(m.messages.back().text.contains(QStringLiteral("could not be saved")) &&
                     m.messages.back().text.contains(QStringLiteral("not written over")),
                 qPrintable(m.messages.back().text));
        QVERIFY(!QFile::exists(m.filePath(QStringLiteral("zozazi1.vov.bad"))));
        QVERIFY(!anyMessageSays(m, QStringLiteral("kept as")));
    }

    // Once the copy can be made, the next save makes it and then saves: the
    // fresh record takes the link's place in the working folder, and the
    // damaged file the link led to is never written.
    void savedOnceCopiedAside() {
        MachineFixture m;
        layOut(m);
        UnwritableFolder folder(m.workDir());
        if (!folder.works()) QSKIP("the working folder cannot be made unwritable here");
        m.start();
        m.window().COINSIN->click();
        QCOMPARE(bytesOf(m.filePath(QStringLiteral("store/money.vov"))), Damaged);

        folder.release();
        m.window().COINSIN->click();
        QCOMPARE(bytesOf(m.filePath(QStringLiteral("zozazi1.vov.bad"))), Damaged);
        PlayerRecord saved;
        QVERIFY(LoadPlayerRecord(m.filePath(QStringLiteral("zozazi1.vov")), saved, nullptr));
        QCOMPARE(saved.bank, 40);
        const QFileInfo player(m.filePath(QStringLiteral("zozazi1.vov")));
        QVERIFY(!player.isSymLink() && player.isFile());
        QCOMPARE(bytesOf(m.filePath(QStringLiteral("store/money.vov"))), Damaged);
        m.window().mnuexit_Click();
        QVERIFY(!QFile::exists(m.filePath(QStringLiteral("zozazi1.vov.bad2"))));
    }
};

QTEST_MAIN(DamagedPlayerFileTest)
#include "damaged_player_file_test.moc"
