// The durability of a save, seen through the system calls it makes: this
// test is linked with fsync, rename, mkostemp and open wrapped, so it can
// log them in order and change the world between a check and an open.
//
// - A save syncs its temporary file, renames it over the player file, then
//   syncs the folder, in that order (a power cut then finds the old record
//   or the new one, never neither).
// - Through a symbolic link, the temporary file is made beside the link's
//   target and renamed over the target; the link stays a link.
// - A named pipe put in place of the file after it was checked is neither
//   waited on nor loaded nor saved over.
// - A folder that cannot be opened or synced does not fail a save whose new
//   record is in place; a save that cannot put it in place fails, and is
//   remembered as the last record tried on that file.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>
#include <cstdarg>
#include <functional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "players/player_record.h"
#include "players/player_saves.h"
#include "support/player_records.h"

namespace {

QStringList calls;                      // "fsync <path>", "rename <from> <to>", "mkostemp <template>"
std::function<void(const char*)> beforeOpen;  // runs before each open, with its path
// Calls made to fail with these errors (0: pass through).
int folderOpenError = 0;   // opening a folder
int folderSyncError = 0;   // fsync of a folder
int temporaryError = 0;    // mkostemp

bool isFolder(int fd) {
    struct stat status {};
    return ::fstat(fd, &status) == 0 && S_ISDIR(status.st_mode);
}

int failWith(int error) {
    errno = error;
    return -1;
}

QString pathOfDescriptor(int fd) {
    return QFileInfo(QStringLiteral("/proc/self/fd/%1").arg(fd)).symLinkTarget();
}

}  // namespace

extern "C" {
int __real_fsync(int fd);
int __real_rename(const char* from, const char* to);
int __real_mkostemp(char* pattern, int flags);
int __real_open(const char* path, int flags, ...);

int __wrap_fsync(int fd) {
    calls << QStringLiteral("fsync ") + pathOfDescriptor(fd);
    if (folderSyncError && isFolder(fd)) return failWith(folderSyncError);
    return __real_fsync(fd);
}
int __wrap_rename(const char* from, const char* to) {
    calls << QStringLiteral("rename %1 %2").arg(QFileInfo(QString::fromLocal8Bit(from)).absoluteFilePath(),
                                                QFileInfo(QString::fromLocal8Bit(to)).absoluteFilePath());
    return __real_rename(from, to);
}
int __wrap_mkostemp(char* pattern, int flags) {
    if (temporaryError) {
        calls << QStringLiteral("mkostemp failed");
        return failWith(temporaryError);
    }
    const int fd = __real_mkostemp(pattern, flags);
    calls << QStringLiteral("mkostemp ") + QFileInfo(QString::fromLocal8Bit(pattern)).absoluteFilePath();
    return fd;
}
int __wrap_open(const char* path, int flags, ...) {
    mode_t mode = 0;
    if (flags & O_CREAT) {
        va_list args;
        va_start(args, flags);
        mode = static_cast<mode_t>(va_arg(args, int));
        va_end(args);
    }
    if (beforeOpen) beforeOpen(path);
    if (folderOpenError && (flags & O_DIRECTORY)) return failWith(folderOpenError);
    return __real_open(path, flags, mode);
}
}

class SaveDurabilityTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    QString path(const QString& name) const { return QDir(m_dir.path()).absoluteFilePath(name); }
    static PlayerRecord someRecord() { return krovel::testing::playerRecord(QString(), 0, 0, 0, 1234, 1234, 0, 0); }

private slots:
    void init() {
        calls.clear();
        beforeOpen = nullptr;
        folderOpenError = folderSyncError = temporaryError = 0;
    }
    void cleanup() { folderOpenError = folderSyncError = temporaryError = 0; }

    void syncTemporaryThenRenameThenSyncFolder() {
        const QString file = path(QStringLiteral("zozazi1.vov"));
        QVERIFY(SavePlayerRecord(file, someRecord(), nullptr));
        calls.clear();
        QVERIFY(SavePlayerRecord(file, someRecord(), nullptr));
        QCOMPARE(calls.size(), 4);
        QVERIFY2(calls[0].startsWith(QStringLiteral("mkostemp ") + file + QStringLiteral("~krovel-saving.")),
                 qPrintable(calls.join('\n')));
        const QString temporary = calls[0].mid(QStringLiteral("mkostemp ").size());
        QCOMPARE(calls[1], QStringLiteral("fsync ") + temporary);
        QCOMPARE(calls[2], QStringLiteral("rename %1 %2").arg(temporary, file));
        QCOMPARE(calls[3], QStringLiteral("fsync ") + QFileInfo(file).absolutePath());
    }

    void temporaryBesideTheLinksTarget() {
        QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("store")));
        const QString target = path(QStringLiteral("store/money.vov"));
        const QString link = path(QStringLiteral("krovel2.dat"));
        QVERIFY(SavePlayerRecord(target, PlayerRecord{}, nullptr));
        QVERIFY(QFile::link(target, link));
        calls.clear();
        QVERIFY(SavePlayerRecord(link, someRecord(), nullptr));
        QCOMPARE(calls.size(), 4);
        QVERIFY2(calls[0].startsWith(QStringLiteral("mkostemp ") + target + QStringLiteral("~krovel-saving.")),
                 qPrintable(calls.join('\n')));
        const QString temporary = calls[0].mid(QStringLiteral("mkostemp ").size());
        QCOMPARE(calls[2], QStringLiteral("rename %1 %2").arg(temporary, target));
        QCOMPARE(calls[3], QStringLiteral("fsync ") + QFileInfo(target).absolutePath());
        QVERIFY(QFileInfo(link).isSymLink());
        PlayerRecord loaded;
        QVERIFY(LoadPlayerRecord(link, loaded, nullptr));
        QVERIFY(loaded == someRecord());
    }

    // The folder of a player file may be one the player can write and enter
    // but not read, or on a file system that cannot sync folders: once the
    // new record is renamed into place the save has succeeded, told as such.
    void folderThatCannotBeSynced_data() {
        QTest::addColumn<int>("openError");
        QTest::addColumn<int>("syncError");
        QTest::newRow("unreadable folder") << int(EACCES) << 0;
        QTest::newRow("folder sync not supported") << 0 << int(EINVAL);
        QTest::newRow("folder sync fails") << 0 << int(EIO);
    }
    void folderThatCannotBeSynced() {
        QFETCH(int, openError);
        QFETCH(int, syncError);
        const QString file = path(QStringLiteral("krovel5.dat"));
        QVERIFY(SavePlayerRecord(file, PlayerRecord{}, nullptr));
        calls.clear();
        folderOpenError = openError;
        folderSyncError = syncError;
        QString error;
        QVERIFY2(SavePlayerRecord(file, someRecord(), &error), qPrintable(error));
        QVERIFY(error.isEmpty());
        folderOpenError = folderSyncError = 0;
        QVERIFY2(calls.size() >= 3 && calls[2].startsWith(QStringLiteral("rename ")), qPrintable(calls.join('\n')));
        QCOMPARE(calls.size(), openError ? 3 : 4);  // no folder, no sync of it
        PlayerRecord loaded;
        QVERIFY(LoadPlayerRecord(file, loaded, nullptr));
        QVERIFY(loaded == someRecord());
        QCOMPARE(QDir(m_dir.path()).entryList({QStringLiteral("krovel5.dat*")}, QDir::Files),
                 QStringList{QStringLiteral("krovel5.dat")});
    }

    // A save that fails is remembered as the last record tried on that file,
    // with its reason, so that the machine does not write the same record
    // again at every moment; a save asked for again still writes.
    void failedSaveIsTheLastRecordTried() {
        const QString file = path(QStringLiteral("krovel6.dat"));
        krovel::PlayerSaves saves;
        QVERIFY(saves.save(file, PlayerRecord{}, nullptr));
        QVERIFY(saves.lastRecordIs(file, PlayerRecord{}));
        QVERIFY(saves.lastFailure().isEmpty());

        temporaryError = ENOSPC;
        QString error;
        QVERIFY(!saves.save(file, someRecord(), &error));
        QVERIFY2(error.contains(QStringLiteral("No space left on device")), qPrintable(error));
        QCOMPARE(saves.lastFailure(), error);
        QVERIFY(saves.lastRecordIs(file, someRecord()));
        QVERIFY(!saves.lastRecordIs(file, PlayerRecord{}));
        QVERIFY(!saves.lastRecordIs(path(QStringLiteral("krovel2.dat")), someRecord()));

        calls.clear();
        QVERIFY(!saves.save(file, someRecord(), nullptr));  // asked again: tried again
        QCOMPARE(calls, QStringList{QStringLiteral("mkostemp failed")});

        temporaryError = 0;
        QVERIFY(saves.save(file, someRecord(), nullptr));
        QVERIFY(saves.lastFailure().isEmpty());
        PlayerRecord loaded;
        QVERIFY(LoadPlayerRecord(file, loaded, nullptr));
        QVERIFY(loaded == someRecord());
    }

    // The pipe has no writer: a blocking open would wait for ever.
    void pipeSwappedInAfterTheCheck_data() {
        QTest::addColumn<bool>("saving");
        QTest::newRow("load") << false;
        QTest::newRow("save") << true;
    }
    void pipeSwappedInAfterTheCheck() {
        QFETCH(bool, saving);
        const QString file = path(saving ? QStringLiteral("krovel3.dat") : QStringLiteral("krovel4.dat"));
        QVERIFY(SavePlayerRecord(file, someRecord(), nullptr));
        const QByteArray native = QFile::encodeName(file);
        bool swapped = false;
        beforeOpen = [&](const char* opened) {
            if (swapped || native != opened) return;
            swapped = true;
            QVERIFY(::unlink(opened) == 0);
            QVERIFY(::mkfifo(opened, 0644) == 0);
        };
        QString error;
        PlayerRecord loaded;
        const bool done = saving ? SavePlayerRecord(file, PlayerRecord{}, &error) : LoadPlayerRecord(file, loaded, &error);
        beforeOpen = nullptr;
        QVERIFY(swapped);
        QVERIFY(!done);
        QVERIFY2(error.contains(QStringLiteral("named pipe")), qPrintable(error));
        QVERIFY(loaded == PlayerRecord{});
        struct stat status {};
        QVERIFY(::lstat(native.constData(), &status) == 0 && S_ISFIFO(status.st_mode));
    }
};

QTEST_GUILESS_MAIN(SaveDurabilityTest)
#include "save_durability_test.moc"
