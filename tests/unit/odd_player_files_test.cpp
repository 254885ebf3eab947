// Player files that are not plain single files: symbolic links, hard links,
// things that are no files at all, files with a long tail past the record,
// and the temporary files a save cut short leaves behind.

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "players/player_record.h"
#include "players/safe_file_write.h"
#include "support/player_records.h"

namespace {

PlayerRecord ann(std::int32_t bank) { return krovel::testing::playerRecord(QStringLiteral("Ann"), 3, 0, 0, bank, bank, 4, 0); }

QByteArray recordBytes(const PlayerRecord& record) {
    QByteArray bytes = encodePlayerRecord(record);
    return bytes + QByteArray(kPlayerRecordSize - bytes.size(), '\0');
}

QByteArray readFile(const QString& file) {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

void writeFile(const QString& file, const QByteArray& bytes) {
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes), bytes.size());
}

QByteArray sha1Past(const QString& file, qint64 offset) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly) || !f.seek(offset)) return QByteArray();
    QCryptographicHash hash(QCryptographicHash::Sha1);
    hash.addData(&f);  // reads in blocks
    return hash.result();
}

// Something at `path` that is not a regular file.
using Maker = bool (*)(const QByteArray& path);
bool makeFifo(const QByteArray& path) { return ::mkfifo(path.constData(), 0644) == 0; }
bool makeDirectory(const QByteArray& path) { return ::mkdir(path.constData(), 0755) == 0; }
bool makeSocket(const QByteArray& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (fd < 0 || path.size() >= static_cast<int>(sizeof address.sun_path)) return false;
    qstrcpy(address.sun_path, path.constData());
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return bound;
}
bool makeDeviceLink(const QByteArray& path) { return ::symlink("/dev/null", path.constData()) == 0; }

}  // namespace

class OddPlayerFilesTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir_;
    QString path(const QString& name) const { return dir_.filePath(name); }
    QStringList entries(const QString& folder) const {
        return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }

private slots:
    void init() {
        QVERIFY(dir_.isValid());
        QDir(dir_.path()).removeRecursively();
        QVERIFY(QDir().mkpath(dir_.path()));
    }

    // The link stays a link and its target holds the new record; the
    // temporary file was made beside the target, and none is left behind.
    void symlinkSavesTarget_data() {
        QTest::addColumn<QString>("linkText");
        QTest::addColumn<QString>("target");
        QTest::newRow("relative, other folder") << "elsewhere/real.dat" << "elsewhere/real.dat";
        QTest::newRow("absolute") << "<abs>elsewhere/real.dat" << "elsewhere/real.dat";
        QTest::newRow("link to a link") << "hop.dat" << "elsewhere/real.dat";
        QTest::newRow("dangling") << "elsewhere/new.dat" << "elsewhere/new.dat";
    }
    void symlinkSavesTarget() {
        QFETCH(QString, linkText);
        QFETCH(QString, target);
        QVERIFY(QDir(dir_.path()).mkpath(QStringLiteral("elsewhere")));
        if (!target.endsWith(QLatin1String("new.dat"))) writeFile(path(target), recordBytes(ann(10)) + "tail");
        if (linkText.startsWith(QLatin1String("<abs>"))) linkText = path(linkText.mid(5));
        QVERIFY(QFile::link(QStringLiteral("elsewhere/real.dat"), path("hop.dat")));
        QVERIFY(QFile::link(linkText, path("krovel2.dat")));

        QString error;
        QVERIFY2(SavePlayerRecord(path("krovel2.dat"), ann(500), &error), qPrintable(error));
        QVERIFY(QFileInfo(path("krovel2.dat")).isSymLink());
        const QByteArray tail = target.endsWith(QLatin1String("new.dat")) ? QByteArray() : QByteArray("tail");
        QCOMPARE(readFile(path(target)), recordBytes(ann(500)) + tail);
        PlayerRecord loaded;
        QVERIFY2(LoadPlayerRecord(path("krovel2.dat"), loaded, &error), qPrintable(error));
        QVERIFY(loaded == ann(500));
        QCOMPARE(entries(path("elsewhere")), QStringList{QFileInfo(target).fileName()});
        QCOMPARE(entries(dir_.path()), (QStringList{"elsewhere", "hop.dat", "krovel2.dat"}));
    }

    // Every name of a hard-linked file sees the new record, and the tail is kept.
    void hardLinkKeepsEveryName() {
        writeFile(path("krovel3.dat"), recordBytes(ann(10)) + "tail");
        QVERIFY(::link(QFile::encodeName(path("krovel3.dat")).constData(),
                       QFile::encodeName(path("backup.dat")).constData()) == 0);
        QString error;
        QVERIFY2(SavePlayerRecord(path("krovel3.dat"), ann(700), &error), qPrintable(error));
        QCOMPARE(readFile(path("krovel3.dat")), recordBytes(ann(700)) + "tail");
        QCOMPARE(readFile(path("backup.dat")), recordBytes(ann(700)) + "tail");
        struct stat status {};
        QVERIFY(::stat(QFile::encodeName(path("krovel3.dat")).constData(), &status) == 0);
        QCOMPARE(status.st_nlink, nlink_t(2));
        QCOMPARE(entries(dir_.path()), (QStringList{"backup.dat", "krovel3.dat"}));
    }

    // Whatever is not a regular file is refused by load, save and the copy
    // aside, with the file named and what it is; nothing opens it in a way
    // that could block (a FIFO's other end is never opened), and it is left
    // as it was.
    void notRegularFileRefused_data() {
        QTest::addColumn<Maker>("make");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("isDirectory");
        QTest::newRow("FIFO") << Maker(makeFifo) << "a named pipe (FIFO)" << false;
        QTest::newRow("directory") << Maker(makeDirectory) << "a directory" << true;
        QTest::newRow("socket") << Maker(makeSocket) << "a socket" << false;
        QTest::newRow("link to a device") << Maker(makeDeviceLink) << "a character device" << false;
    }
    void notRegularFileRefused() {
        QFETCH(Maker, make);
        QFETCH(QString, kind);
        QFETCH(bool, isDirectory);
        const QString file = path("zozazi1.vov");
        const QString odd = QDir(dir_.path()).relativeFilePath(file);
        QVERIFY(QDir::setCurrent(dir_.path()));
        QVERIFY(make(QFile::encodeName(file)));
        struct stat before {};
        QVERIFY(::lstat(QFile::encodeName(file).constData(), &before) == 0);
        // A blocked open would hang the test until the harness gives up: end it at once instead.
        ::alarm(60);

        PlayerRecord record = ann(1);
        QString error;
        QVERIFY(!LoadPlayerRecord(odd, record, &error));
        QVERIFY(record == ann(1));
        QCOMPARE(error, QStringLiteral("Could not read player file zozazi1.vov: it is %1, not a regular file").arg(kind));
        QVERIFY(!SavePlayerRecord(odd, ann(2), &error));
        QCOMPARE(error, QStringLiteral("Could not save player file zozazi1.vov: it is %1, not a regular file").arg(kind));
        QString keptAs;
        QVERIFY(!keepDamagedFile(odd, &keptAs, &error));
        QVERIFY2(error.contains(kind), qPrintable(error));

        ::alarm(0);
        struct stat after {};
        QVERIFY(::lstat(QFile::encodeName(file).constData(), &after) == 0);
        QCOMPARE(after.st_mode, before.st_mode);
        QCOMPARE(after.st_ino, before.st_ino);
        QCOMPARE(entries(dir_.path()), QStringList{"zozazi1.vov"});
        if (isDirectory) QVERIFY(entries(file).isEmpty());
    }

    // A tail far larger than the record is kept byte for byte. The file is
    // sparse, with data at both ends of the tail and in its middle.
    void longTailKeptByteForByte() {
        const QString file = path("krovel4.dat");
        constexpr qint64 size = qint64{100} << 20;
        {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QVERIFY(f.write(recordBytes(ann(10)) + "first") > 0);
            QVERIFY(f.resize(size));
            for (qint64 at : {size / 2 + 7, size - 4}) {
                QVERIFY(f.seek(at));
                QCOMPARE(f.write("mark"), qint64(4));
            }
        }
        const QByteArray tailBefore = sha1Past(file, kPlayerRecordSize);
        QString error;
        QVERIFY2(SavePlayerRecord(file, ann(900), &error), qPrintable(error));
        QCOMPARE(QFileInfo(file).size(), size);
        QCOMPARE(sha1Past(file, kPlayerRecordSize), tailBefore);
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.read(kPlayerRecordSize + 5), recordBytes(ann(900)) + "first");
        QCOMPARE(entries(dir_.path()), QStringList{"krovel4.dat"});
    }

    // The tail is copied through a buffer of fixed size, whatever the file's
    // size, from the given offset to the end.
    void tailCopiedInChunks() {
        const qint64 size = 5 * FileCopyChunkBytes + 1234;
        QByteArray content(size, '\0');
        for (qint64 i = 0; i < size; ++i) content[i] = static_cast<char>(i * 7 % 251);
        writeFile(path("source"), content);
        const int from = ::open(QFile::encodeName(path("source")).constData(), O_RDONLY);
        const int to = ::open(QFile::encodeName(path("copy")).constData(), O_WRONLY | O_CREAT, 0600);
        QVERIFY(from >= 0 && to >= 0);
        QList<qint64> chunks;
        QString reason;
        const bool copied = copyFileTail(from, 40, to, &reason, [&](qint64 bytes) { chunks << bytes; });
        ::close(from);
        ::close(to);
        QVERIFY2(copied, qPrintable(reason));
        QCOMPARE(readFile(path("copy")), content.mid(40));
        QCOMPARE(chunks.size(), 6);
        for (qint64 bytes : chunks) QVERIFY(bytes <= FileCopyChunkBytes);
    }

    // Only the temporary files of our saves beside the six player files go,
    // known by their marker; the player's own files beside them (backups,
    // kept copies, any name), other names and links stay.
    void leftoverTemporaryFilesRemoved() {
        QVERIFY(QDir::setCurrent(dir_.path()));
        QVERIFY(QDir().mkpath(QStringLiteral("store")));
        QVERIFY(QFile::link(QStringLiteral("store/slot6.dat"), QStringLiteral("krovel6.dat")));
        const QStringList ours = {"zozazi1.vov~krovel-saving.Ab3dE9", "krovel4.dat~krovel-saving.x1Y2z3",
                                  "krovel2.dat~krovel-saving.badXyz", "store/slot6.dat~krovel-saving.Qw7Rt0"};
        const QStringList others = {"zozazi1.vov",        "zozazi1.vov.bad",     "zozazi1.vov.bad100",
                                    "zozazi1.vov.backup", "krovel2.dat.old001",  "krovel3.dat.bak",
                                    "zozazi1.vov.Ab3dE9", "krovel4.dat.x1Y2z3",  "store/slot6.dat.Qw7Rt0",
                                    "store/slot6.dat.notes1",
                                    "zozazi1.vov~krovel-saving.Ab3dE", "zozazi1.vov~krovel-saving.Ab3dE99",
                                    "zozazi1.vov~krovel-saving.Ab-dE9", "krovel7.dat~krovel-saving.Ab3dE9",
                                    "other.vov~krovel-saving.Ab3dE9", "krovel6.dat~krovel-saving.Zz9Zz9/x"};
        for (const QString& name : ours + others) {
            QVERIFY(QDir().mkpath(QFileInfo(name).path()));
            writeFile(name, "x");
        }
        QVERIFY(QFile::link(QStringLiteral("zozazi1.vov"), QStringLiteral("krovel3.dat~krovel-saving.Lnk123")));

        for (int slot = 1; slot <= kPlayerSlots; ++slot) removeLeftoverTemporaryFiles(playerFileName(slot));
        for (const QString& name : ours) QVERIFY2(!QFile::exists(name), qPrintable(name));
        for (const QString& name : others) QVERIFY2(QFile::exists(name), qPrintable(name));
        QVERIFY(QFileInfo(QStringLiteral("krovel3.dat~krovel-saving.Lnk123")).isSymLink());
    }
};

QTEST_GUILESS_MAIN(OddPlayerFilesTest)
#include "odd_player_files_test.moc"
