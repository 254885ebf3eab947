// Player files that are links, with the built program itself (argument 1)
// under Xvfb, its windows found and driven with xdotool and the text of its
// messages copied from them:
//
// 1. A symbolic link in the machine's folder to a file elsewhere: to a file
//    that is no record, it is copied aside and a fresh record takes the
//    link's own place; made by another user, it is neither followed nor
//    written and the exit's save fails; the player's own link to a record is
//    written through. The target of the first two is left as it was.
// 2. One record reached from two folders, by a symbolic or a hard link: the
//    machine started second is refused before it shows, names the folder of
//    the one that plays, and writes nothing, whichever way it is ended.
// 3. An exit whose save fails ends with its own status.
//
// Each checks the status the program ends with: 0 when its exit saved the
// player, 1 when it did not start, 2 when its exit could not save. Giving a
// link to another user needs root (the case is skipped without it). Root
// writes past a folder's permissions, so as root the machine whose exit
// cannot save runs as nobody (Xvfb is started with -ac so that it may).

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>
#include <optional>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "program_driver.h"
#include "program_test_main.h"

using namespace krovel::smoke;

namespace {

constexpr char Kept[] = "zozazi1.vov.bad";

// A record as the file lays it out (little-endian): a type tag (0, or 8 when
// a name of at most 12 bytes follows its length), five 32-bit figures, two
// 16-bit settings, zero filler up to 40 bytes.
struct Record {
    std::optional<QByteArray> name;
    qint32 games = 0, bank = 0, won = 0, wagered = 0, invested = 0;
    qint16 speed = 0, counter = 0;
    bool balanced() const { return qint64{bank} - invested == qint64{won} - wagered; }
};

std::optional<Record> decodeRecord(const QByteArray& bytes) {
    constexpr int Size = 40;
    if (bytes.size() != Size) return std::nullopt;
    const auto* data = reinterpret_cast<const uchar*>(bytes.constData());
    Record record;
    int at = 2;
    if (const quint16 tag = qFromLittleEndian<quint16>(data); tag == 8) {
        const int length = qFromLittleEndian<quint16>(data + 2);
        if (length > 12) return std::nullopt;
        record.name = bytes.mid(4, length);
        at = 4 + length;
    } else if (tag != 0) {
        return std::nullopt;
    }
    qint32* figures[] = {&record.games, &record.bank, &record.won, &record.wagered, &record.invested};
    for (qint32* figure : figures) {
        *figure = qFromLittleEndian<qint32>(data + at);
        at += 4;
    }
    record.speed = qFromLittleEndian<qint16>(data + at);
    record.counter = qFromLittleEndian<qint16>(data + at + 2);
    if (bytes.mid(at + 4) != QByteArray(Size - at - 4, '\0')) return std::nullopt;  // the filler
    return record;
}

bool isSymbolicLink(const QString& path) {
    struct stat status {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 && S_ISLNK(status.st_mode);
}

bool isRegularFile(const QString& path) {
    struct stat status {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 && S_ISREG(status.st_mode);
}

QString canonical(const QString& folder) { return QDir(folder).canonicalPath(); }

QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Ends `machine` with SIGTERM; empty when it then ends with `status`, else
// what it did.
QByteArray endWith(Machine& machine, int status) {
    machine.terminate();
    if (!machine.finish()) return "the machine runs on after SIGTERM";
    if (machine.exitStatus() != QProcess::NormalExit) return "the machine crashed: " + machine.error();
    if (machine.exitCode() != status)
        return "the machine ended with status " + QByteArray::number(machine.exitCode()) + ": " + machine.error();
    return {};
}

}  // namespace

class LinkedRecordsSmoke : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        QVERIFY2(QFile::exists(program), qPrintable(program));
        QVERIFY2(xdotool({QStringLiteral("version")}).status == 0, "xdotool is needed to drive the windows");
        // The message boxes' text comes through the X clipboard.
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        QVERIFY(!selectableMessages().isEmpty());
    }

    void linkToAFileElsewhere_data() {
        QTest::addColumn<QByteArray>("target");        // what the link leads to
        QTest::addColumn<bool>("byNobody");            // the link made by nobody, in a folder root owns
        QTest::addColumn<QStringList>("message");      // lines of the start-up message, none when none shows
        QTest::addColumn<int>("status");               // the program's exit status
        QTest::addColumn<QByteArray>("error");         // in its standard error
        QTest::addColumn<bool>("writtenThrough");      // the exit saves into the target
        QTest::addColumn<bool>("stillLink");           // the name is still the link (else a fresh record)

        QFile passwd(QStringLiteral("/etc/passwd"));
        QVERIFY(passwd.open(QIODevice::ReadOnly));
        QTest::newRow("to a file that is no record") << passwd.readAll() << false
            << QStringList{QStringLiteral("Could not read player file zozazi1.vov: the record in it is damaged"),
                           QStringLiteral("The machine starts with a fresh player."),
                           QStringLiteral("The unreadable file is kept as zozazi1.vov.bad.")}
            << 0 << QByteArray() << false << false;
        QTest::newRow("made by another user") << BobsRecord << true
            << QStringList{QStringLiteral("Could not read player file zozazi1.vov: it is a symbolic link to %1 made "
                                          "by another user (nobody); such a link is not followed"),
                           QStringLiteral("The machine starts with a fresh player."),
                           QStringLiteral("It is left as it is, and the record is not saved over it.")}
            << 2 << QByteArray("The player record could not be saved to zozazi1.vov") << false << true;
        QTest::newRow("the player's own, to a record") << BobsRecord << false << QStringList() << 0 << QByteArray()
                                                       << true << true;
    }

    void linkToAFileElsewhere() {
        QFETCH(QByteArray, target);
        QFETCH(bool, byNobody);
        QFETCH(QStringList, message);
        QFETCH(int, status);
        QFETCH(QByteArray, error);
        QFETCH(bool, writtenThrough);
        QFETCH(bool, stillLink);

        QTemporaryDir folder, elsewhere;
        const QString targetFile = canonical(elsewhere.path()) + QStringLiteral("/record");
        const QString link = folder.filePath(PlayerFile);
        QVERIFY(writeFile(targetFile, target));
        QVERIFY(QFile::link(targetFile, link));
        if (byNobody) {
            if (::geteuid() != 0) QSKIP("only root can give a link to another user");
            const passwd* nobody = ::getpwnam("nobody");
            QVERIFY(nobody);
            QVERIFY(::lchown(QFile::encodeName(link).constData(), nobody->pw_uid, nobody->pw_gid) == 0);
        }
        const auto before = stateOf(targetFile);
        QVERIFY(before);

        Machine machine(folder.path(), machineEnvironment(), program, selectableMessages());
        if (!message.isEmpty()) {
            // Above the machine's window, which bears the same title until
            // the player is known.
            const QString box = shownWindowOnTop(machine.pid(), QStringLiteral("^RADAZ_IZIVER$"), 2);
            QVERIFY2(!box.isEmpty(), machine.error().constData());
            const QString text = messageBoxText(box);
            for (const QString& line : message)
                QVERIFY2(text.contains(line.contains(QLatin1String("%1")) ? line.arg(targetFile) : line),
                         qPrintable(text));
            QVERIFY(pressKeys(box, QStringLiteral("Return")));
        }
        QVERIFY2(!shownWindow(machine.pid(), QStringLiteral("^Current Player")).isEmpty(), machine.error().constData());
        if (message.isEmpty()) QVERIFY(shownWindow(machine.pid(), QStringLiteral("^RADAZ_IZIVER$"), false).isEmpty());
        const QByteArray ended = endWith(machine, status);
        QVERIFY2(ended.isEmpty(), ended.constData());
        QVERIFY2(machine.error().contains(error), machine.error().constData());

        const auto after = stateOf(targetFile);
        QVERIFY(after);
        if (writtenThrough) {
            QCOMPARE(after->bytes, target);
            QVERIFY(after->inode != before->inode);  // a new file renamed over the target
        } else {
            QVERIFY(after == before);
        }
        QCOMPARE(namesIn(elsewhere.path()), QStringList{QStringLiteral("record")});
        if (stillLink) {
            QVERIFY(isSymbolicLink(link));
            QCOMPARE(QFileInfo(link).symLinkTarget(), targetFile);
            QCOMPARE(namesIn(folder.path()), QStringList{QString::fromLatin1(PlayerFile)});
        } else {
            // The fresh player's record took the link's own place; the target's
            // bytes are kept beside it.
            QVERIFY(isRegularFile(link));
            const auto fresh = decodeRecord(bytesOf(link));
            QVERIFY2(fresh, bytesOf(link).toHex().constData());
            QVERIFY(!fresh->name);
            QCOMPARE(fresh->games, 0);
            QCOMPARE(fresh->bank, 0);
            QCOMPARE(fresh->invested, 0);
            QVERIFY(fresh->balanced());
            QCOMPARE(bytesOf(folder.filePath(Kept)), target);
            QCOMPARE(namesIn(folder.path()), QStringList({QString::fromLatin1(PlayerFile), QString::fromLatin1(Kept)}));
        }
    }

    void oneRecordTwoFolders_data() {
        QTest::addColumn<bool>("hard");       // B's name is a hard link to A's record, else a symbolic one
        QTest::addColumn<bool>("bFirst");     // the machine in B starts first, through its link
        QTest::addColumn<bool>("bySignal");   // the refused machine is ended by SIGTERM, else by Return
        for (const bool hard : {false, true})
            for (const bool bFirst : {false, true})
                for (const bool bySignal : {false, true})
                    QTest::addRow("%s link, %s first, refused one ended by %s", hard ? "hard" : "symbolic",
                                  bFirst ? "B" : "A", bySignal ? "SIGTERM" : "Return")
                        << hard << bFirst << bySignal;
    }

    void oneRecordTwoFolders() {
        QFETCH(bool, hard);
        QFETCH(bool, bFirst);
        QFETCH(bool, bySignal);

        QTemporaryDir a, b;
        const QString folderA = canonical(a.path()), folderB = canonical(b.path());
        const QString record = folderA + QLatin1Char('/') + PlayerFile, nameB = folderB + QLatin1Char('/') + PlayerFile;
        QVERIFY(writeFile(record, BobsRecord));
        if (hard)
            QVERIFY(::link(QFile::encodeName(record).constData(), QFile::encodeName(nameB).constData()) == 0);
        else
            QVERIFY(QFile::link(record, nameB));

        const QString firstFolder = bFirst ? folderB : folderA, secondFolder = bFirst ? folderA : folderB;
        Machine first(firstFolder, machineEnvironment());
        QVERIFY2(!shownWindow(first.pid(), QStringLiteral("^Current Player")).isEmpty(), first.error().constData());
        const auto played = stateOf(record);
        QVERIFY(played);

        Machine second(secondFolder, machineEnvironment(), program, selectableMessages());
        const QString how = hard      ? QStringLiteral(" (one of the 2 names of one file)")
                            : !bFirst ? QStringLiteral(" (a link to %1)").arg(record)
                                      : QString();
        const QString why = QStringLiteral("the record in zozazi1.vov%1 is played by the machine running in %2")
                                .arg(how, firstFolder);
        QVERIFY2(second.waitForError("krovel: " + QFile::encodeName(why) + '\n'), second.error().constData());
        const QString box = shownWindow(second.pid(), QStringLiteral("^RADAZ_IZIVER$"));
        QVERIFY(!box.isEmpty());
        QVERIFY(shownWindow(second.pid(), QStringLiteral("^Current Player"), false).isEmpty());
        const QString text = messageBoxText(box);
        QVERIFY2(text.contains(QStringLiteral("This player cannot be played here: ") + why), qPrintable(text));
        if (bySignal)
            second.terminate();
        else
            QVERIFY(pressKeys(box, QStringLiteral("Return")));
        QVERIFY(second.finish());
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QVERIFY2(second.exitCode() == 1, second.error().constData());
        QVERIFY2(second.error().count("krovel:") == 1, second.error().constData());
        QVERIFY(stateOf(record) == played);  // nothing written by the refused machine
        QVERIFY(first.running());

        const QByteArray ended = endWith(first, 0);
        QVERIFY2(ended.isEmpty(), ended.constData());
        const auto saved = stateOf(record);
        QVERIFY(saved);
        QVERIFY(saved != played);  // the exit's save
        const auto decoded = decodeRecord(saved->bytes);
        QVERIFY(decoded);
        QCOMPARE(decoded->name, std::optional<QByteArray>("Bob"));
        QCOMPARE(decoded->bank, 4970);
        QVERIFY(decoded->balanced());
        QCOMPARE(saved->bytes, BobsRecord);
        if (hard)
            QCOMPARE(stateOf(nameB)->inode, saved->inode);
        else
            QCOMPARE(QFileInfo(nameB).symLinkTarget(), record);
        QCOMPARE(namesIn(folderA), QStringList{QString::fromLatin1(PlayerFile)});
        QCOMPARE(namesIn(folderB), QStringList{QString::fromLatin1(PlayerFile)});
    }

    void exitThatCannotSave() {
        QTemporaryDir base;
        const QString folder = base.filePath(QStringLiteral("play"));
        const QString player = folder + QLatin1Char('/') + PlayerFile;
        QVERIFY(QDir().mkdir(folder));
        QVERIFY(writeFile(player, BobsRecord));
        // Root writes past a folder's permissions: the player is nobody then.
        const std::optional<Launch> launch = asUnprivilegedUser(base.path());
        QVERIFY2(launch, "nobody could not be made ready to run the program");
        for (const QString& owned : {folder, player})
            QVERIFY(::chown(QFile::encodeName(owned).constData(), launch->user, launch->group) == 0);

        Machine machine(folder, *launch);
        QVERIFY2(!shownWindow(machine.pid(), QStringLiteral("^Current Player")).isEmpty(), machine.error().constData());
        // Read, not written: no new file can take the record's place.
        QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0555) == 0);
        const auto writable = qScopeGuard([&] { ::chmod(QFile::encodeName(folder).constData(), 0755); });
        const auto before = stateOf(player);
        QVERIFY(before);
        const QByteArray ended = endWith(machine, 2);
        QVERIFY2(ended.isEmpty(), ended.constData());
        QVERIFY2(machine.error().contains("The player record could not be saved to zozazi1.vov"),
                 machine.error().constData());
        QVERIFY2(machine.error().contains("Permission denied"), machine.error().constData());
        QVERIFY(stateOf(player) == before);
        QCOMPARE(namesIn(folder), QStringList{QString::fromLatin1(PlayerFile)});
    }
};

int main(int argc, char* argv[]) {
    // The message boxes' text comes through the X clipboard.
    qputenv("QT_QPA_PLATFORM", "xcb");
    return krovel::smoke::runProgramTest<LinkedRecordsSmoke, QGuiApplication>(argc, argv, program);
}

#include "linked_records_smoke.moc"
