// Player files reached through links.
//
// - A symbolic link is followed only when the user running the machine made
//   it or the owner of the folder it stands in did. Any other link is
//   refused by load, save, the copy aside and the clean-up of cut saves,
//   with what it is and where it leads; the file it leads to is neither
//   read, written nor created, and keeps its bytes, inode and change time.
// - One machine per record: two machines (two PlayerSaves, each with locks
//   of its own, as two processes have) reaching one file by any names, a
//   symbolic link from another folder or a hard link, cannot both hold it.
//   The refusal names the file and the folder of the machine that holds it,
//   the lock follows the record through saves that put a new file in place,
//   and a machine that lets go of a record leaves it free for the other.
//
// Making a link that belongs to another user takes root (lchown), as the
// tests run in CI; elsewhere those cases are skipped.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <optional>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "players/player_record.h"
#include "players/player_saves.h"
#include "players/safe_file_write.h"
#include "support/player_records.h"

using krovel::PlayerSaves;
using krovel::RecordLocks;

namespace {

PlayerRecord ann(std::int32_t bank) { return krovel::testing::playerRecord(QStringLiteral("Ann"), 3, 0, 0, bank, bank, 4, 0); }

QByteArray recordBytes(const PlayerRecord& record) {
    QByteArray bytes = encodePlayerRecord(record);
    return bytes + QByteArray(kPlayerRecordSize - bytes.size(), '\0');
}

void writeFile(const QString& file, const QByteArray& bytes) {
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes), bytes.size());
}

QByteArray native(const QString& path) { return QFile::encodeName(path); }

// What a file is: its bytes, inode and change time (a write or a rename
// changes one of them); nothing when it is not there.
struct FileState {
    QByteArray bytes;
    ino_t inode = 0;
    std::int64_t changed = 0;
    bool operator==(const FileState& o) const { return bytes == o.bytes && inode == o.inode && changed == o.changed; }
};

std::optional<FileState> stateOf(const QString& path) {
    struct stat status {};
    if (::stat(native(path).constData(), &status) != 0) return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    return FileState{file.readAll(), status.st_ino,
                     std::int64_t{status.st_ctim.tv_sec} * 1000000000 + status.st_ctim.tv_nsec};
}

std::optional<uid_t> nobody() {
    const passwd* entry = ::getpwnam("nobody");
    if (!entry || ::geteuid() != 0) return std::nullopt;
    return entry->pw_uid;
}

bool isSymLink(const QString& path) {
    struct stat status {};
    return ::lstat(native(path).constData(), &status) == 0 && S_ISLNK(status.st_mode);
}

}  // namespace

class RecordLinksTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_previousDir;

    QString path(const QString& name) const { return QDir(m_dir.path()).absoluteFilePath(name); }

    // A symbolic link at `link` to `target`, belonging to `owner`.
    static void makeLink(const QString& target, const QString& link, uid_t owner) {
        QVERIFY(QFile::link(target, link));
        QVERIFY(::lchown(native(link).constData(), owner, static_cast<gid_t>(-1)) == 0);
    }

private slots:
    void init() {
        QVERIFY(m_dir.isValid());
        QDir(m_dir.path()).removeRecursively();
        QVERIFY(QDir().mkpath(m_dir.path()));
        m_previousDir = QDir::currentPath();
        QVERIFY(QDir::setCurrent(m_dir.path()));
    }
    void cleanup() { QDir::setCurrent(m_previousDir); }

    // The player file "play/krovel2.dat" leads to the record "store/real.dat",
    // directly or through "play/hop.dat". "play/" belongs to the folder
    // owner, each link to its own owner.
    void linkFollowedOnlyFromItsMakerOrTheFoldersOwner_data() {
        QTest::addColumn<bool>("folderIsNobodys");
        QTest::addColumn<bool>("linkIsNobodys");
        QTest::addColumn<bool>("hopIsNobodys");  // through a second link, when it is there
        QTest::addColumn<bool>("throughHop");
        QTest::addColumn<bool>("targetExists");
        QTest::addColumn<bool>("followed");
        //                                              folder  link   hop    via hop target followed
        QTest::newRow("my link, my folder")            << false << false << false << false << true << true;
        QTest::newRow("my link, another's folder")     << true  << false << false << false << true << true;
        QTest::newRow("the folder owner's link")       << true  << true  << false << false << true << true;
        QTest::newRow("another's link, my folder")     << false << true  << false << false << true << false;
        QTest::newRow("another's link to nothing")     << false << true  << false << false << false << false;
        QTest::newRow("my link to another's link")     << false << false << true  << true  << true << false;
        QTest::newRow("my link to my link")            << false << false << false << true  << true << true;
    }
    void linkFollowedOnlyFromItsMakerOrTheFoldersOwner() {
        QFETCH(bool, folderIsNobodys);
        QFETCH(bool, linkIsNobodys);
        QFETCH(bool, hopIsNobodys);
        QFETCH(bool, throughHop);
        QFETCH(bool, targetExists);
        QFETCH(bool, followed);
        const std::optional<uid_t> other = nobody();
        if (!other) QSKIP("making another user's link takes root and a user nobody");
        const uid_t me = ::geteuid();

        QVERIFY(QDir().mkpath(path(QStringLiteral("play"))) && QDir().mkpath(path(QStringLiteral("store"))));
        if (folderIsNobodys) QVERIFY(::chown(native(path(QStringLiteral("play"))).constData(), *other, -1) == 0);
        const QString target = path(QStringLiteral("store/real.dat"));
        if (targetExists) writeFile(target, recordBytes(ann(10)) + "tail");
        const QString cutSave = target + QStringLiteral("~krovel-saving.Ab12Cd");
        writeFile(cutSave, "x");
        const QString file = path(QStringLiteral("play/krovel2.dat"));
        if (throughHop) {
            makeLink(target, path(QStringLiteral("play/hop.dat")), hopIsNobodys ? *other : me);
            makeLink(QStringLiteral("hop.dat"), file, linkIsNobodys ? *other : me);
        } else {
            makeLink(target, file, linkIsNobodys ? *other : me);
        }
        const auto before = stateOf(target);

        PlayerRecord loaded = ann(1);
        QString loadError, saveError, keepError, keptAs;
        const bool load = LoadPlayerRecord(file, loaded, &loadError);
        const bool save = SavePlayerRecord(file, ann(500), &saveError);
        const bool keep = keepDamagedFile(file, &keptAs, &keepError);
        removeLeftoverTemporaryFiles(file);

        QVERIFY(isSymLink(file));
        if (followed) {
            QVERIFY2(load && save, qPrintable(loadError + saveError));
            QVERIFY(loaded == (targetExists ? ann(10) : PlayerRecord{}));
            QCOMPARE(stateOf(target)->bytes, recordBytes(ann(500)) + (targetExists ? "tail" : ""));
            QVERIFY2(keep, qPrintable(keepError));
            QVERIFY(!QFile::exists(cutSave));
            return;
        }
        QVERIFY(!load && !save && !keep);
        QVERIFY(loaded == ann(1));
        const QString refusal = QStringLiteral("a symbolic link to %1 made by another user (nobody); such a link is "
                                               "not followed")
                                    .arg(target);
        QCOMPARE(loadError, QStringLiteral("Could not read player file %1: it %2 %3")
                                .arg(file, throughHop ? QStringLiteral("leads to") : QStringLiteral("is"), refusal));
        QVERIFY2(saveError.contains(refusal), qPrintable(saveError));
        QVERIFY2(keepError.contains(refusal), qPrintable(keepError));
        QVERIFY(stateOf(target) == before);  // not read into a copy, not written, not created
        QVERIFY(QFile::exists(cutSave));
        QVERIFY(!QFile::exists(file + QStringLiteral(".bad")));
    }

    // Machine "here" plays the record through `nameHere`; machine "there"
    // reaches the same file through `nameThere`, in a folder of its own.
    void oneMachinePerRecord_data() {
        QTest::addColumn<QString>("nameThere");
        QTest::addColumn<QString>("linkKind");
        QTest::addColumn<QString>("described");
        QTest::newRow("the same name") << "a/zozazi1.vov" << "none" << "a/zozazi1.vov";
        QTest::newRow("a symbolic link from another folder")
            << "b/zozazi1.vov" << "symbolic" << "b/zozazi1.vov (a link to <a>/zozazi1.vov)";
        QTest::newRow("a hard link in another folder")
            << "b/zozazi1.vov" << "hard" << "b/zozazi1.vov (one of the 2 names of one file)";
        QTest::newRow("another slot's name linked to it")
            << "a/krovel2.dat" << "symbolic" << "a/krovel2.dat (a link to <a>/zozazi1.vov)";
    }
    void oneMachinePerRecord() {
        QFETCH(QString, nameThere);
        QFETCH(QString, linkKind);
        QFETCH(QString, described);
        QVERIFY(QDir().mkpath(path(QStringLiteral("a"))) && QDir().mkpath(path(QStringLiteral("b"))));
        const QString nameHere = QStringLiteral("a/zozazi1.vov");
        writeFile(path(nameHere), recordBytes(ann(1000)));
        if (linkKind == QLatin1String("symbolic")) QVERIFY(QFile::link(path(nameHere), nameThere));
        if (linkKind == QLatin1String("hard")) QVERIFY(::link(native(nameHere).constData(), native(nameThere).constData()) == 0);
        described.replace(QStringLiteral("<a>"), path(QStringLiteral("a")));
        const QString heldBy = QStringLiteral("the record in %1 is played by the machine running in %2")
                                   .arg(described, QDir::currentPath());

        PlayerSaves here, there;
        QString why;
        QCOMPARE(here.claim(nameHere, &why), RecordLocks::Claim::Claimed);
        QCOMPARE(here.claim(nameHere, &why), RecordLocks::Claim::Claimed);  // claimed again by its holder
        QCOMPARE(there.claim(nameThere, &why), RecordLocks::Claim::Refused);
        QCOMPARE(why, heldBy);

        // Saves of the holder keep the record held, whether they write the
        // file in place (a hard link) or rename a new file over it; the
        // other machine may not save it either.
        for (std::int32_t bank : {1020, 1040}) {
            QVERIFY2(here.save(nameHere, ann(bank), &why), qPrintable(why));
            QCOMPARE(there.claim(nameThere, &why), RecordLocks::Claim::Refused);
            QVERIFY(!there.save(nameThere, ann(0), &why));
            QVERIFY2(why.endsWith(QStringLiteral("the machine running in %1 plays this record").arg(QDir::currentPath())),
                     qPrintable(why));
        }
        PlayerRecord saved;
        QVERIFY(LoadPlayerRecord(nameThere, saved, nullptr));
        QVERIFY(saved == ann(1040));

        // The holder switches to another player: the record is free.
        here.keepOnlyClaim(QStringLiteral("a/krovel3.dat"));
        QCOMPARE(there.claim(nameThere, &why), RecordLocks::Claim::Claimed);
        QCOMPARE(here.claim(nameHere, &why), RecordLocks::Claim::Refused);
    }

    // A record left behind by a save cut short is cleared by the machine
    // that takes the record, and by no machine while another plays it.
    void cutSavesClearedOnlyByTheRecordsHolder() {
        QVERIFY(QDir().mkpath(path(QStringLiteral("a"))));
        writeFile(path(QStringLiteral("a/krovel2.dat")), recordBytes(ann(5)));
        QVERIFY(QFile::link(path(QStringLiteral("a/krovel2.dat")), QStringLiteral("krovel2.dat")));
        const QString cutSave = path(QStringLiteral("a/krovel2.dat~krovel-saving.Ab12Cd"));
        writeFile(cutSave, "x");

        PlayerSaves holder, other;
        QString why;
        QCOMPARE(holder.claim(QStringLiteral("a/krovel2.dat"), &why), RecordLocks::Claim::Claimed);
        QVERIFY(!QFile::exists(cutSave));
        writeFile(cutSave, "x");  // a save of the holder under way
        other.removeLeftovers(QStringLiteral("krovel2.dat"));
        QVERIFY(QFile::exists(cutSave));
        QCOMPARE(other.claim(QStringLiteral("krovel2.dat"), &why), RecordLocks::Claim::Refused);

        holder.keepOnlyClaim(QStringLiteral("zozazi1.vov"));
        other.removeLeftovers(QStringLiteral("krovel2.dat"));
        QVERIFY(!QFile::exists(cutSave));
        // Clearing took no lock for good: the holder can take the record again.
        QCOMPARE(holder.claim(QStringLiteral("a/krovel2.dat"), &why), RecordLocks::Claim::Claimed);
    }
};

QTEST_GUILESS_MAIN(RecordLinksTest)
#include "record_links_test.moc"
