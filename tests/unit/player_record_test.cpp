// The player record file: byte layout, round trips, short and damaged files,
// and saves that must not lose the old file when they fail.

#include "players/player_record.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>

#include "support/player_records.h"

// Lets PlayerRecord values travel through QTest data columns with addColumn and QFETCH.
Q_DECLARE_METATYPE(PlayerRecord)

namespace {

PlayerRecord bob() { return krovel::testing::playerRecord(QStringLiteral("Bob"), 2, 40, 10, 4970, 5000, 1, 1); }

// Bob's bytes: type tag 8 and name length 3 as little-endian 16-bit values, then "Bob", then 24
// bytes of numbers, also little-endian. That makes 31 bytes, short of the record size, which is
// why padded() is used wherever a whole record is expected.
const QByteArray kBobData = QByteArray::fromHex(
    "08000300426f62"
    "020000006a1300000a00000028000000881300000100" "0100");

PlayerRecord named(const QString& name) {
    PlayerRecord r = bob();
    r.name = name;
    return r;
}

// A record unlike any that the tests load, to see that a failed load leaves it alone.
PlayerRecord sentinel() { return krovel::testing::playerRecord(QStringLiteral("Sentinel"), 77, 0, 0, -5, 0, 8, 0); }

// Zero bytes: both the filler a save writes and the encoding of a record that was never named.
QByteArray zeros(int count) { return QByteArray(count, '\0'); }
// Fills data up to kPlayerRecordSize with zeros, as a save lays out a short record.
QByteArray padded(const QByteArray& data) { return data + zeros(kPlayerRecordSize - data.size()); }

}  // namespace

class PlayerRecordTest : public QObject {
    Q_OBJECT

private:
    // One folder for the whole test case. cleanup() empties it, so each test starts without files.
    QTemporaryDir dir_;
    // The default is the slot 2 name, which checkSaveFailed looks for in its error text.
    QString path(const QString& name = QStringLiteral("krovel2.dat")) const { return dir_.filePath(name); }
    void write(const QString& file, const QByteArray& bytes) {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(bytes), bytes.size());
    }
    // A file that cannot be opened reads as "<unreadable>", so a comparison fails with a readable
    // value and not an empty array.
    static QByteArray read(const QString& file) {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
    }
    // A failed save says so to the player and leaves the file as it was.
    void checkSaveFailed(const QString& error, const QByteArray& before) {
        // Error text is "Could not save player file ", then the path, then ": " and the reason.
        // The second check ties the name to that separator.
        QVERIFY2(error.startsWith(QLatin1String("Could not save player file ")), qPrintable(error));
        QVERIFY2(error.contains(QLatin1String("krovel2.dat: ")), qPrintable(error));
        QCOMPARE(read(path()), before);
    }

private slots:
    void init() { QVERIFY(dir_.isValid()); }
    void cleanup() {
        // Gives the folder and each file owner read and write rights back first, because the
        // permission tests lock them. Without this, the removals would fail and later tests would
        // find old files.
        QFile::setPermissions(dir_.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        for (const QString& name : QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden)) {
            QFile::setPermissions(path(name), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
            QFile::remove(path(name));
        }
    }

    void fileNames_data() {
        QTest::addColumn<int>("slot");
        QTest::addColumn<QString>("file");
        // Slot 1 has a name of its own. Slots 2 to 6 follow the krovelN.dat pattern, and 0 and 7
        // map to the empty string.
        QTest::newRow("slot 1") << 1 << "zozazi1.vov";
        QTest::newRow("slot 2") << 2 << "krovel2.dat";
        QTest::newRow("slot 6") << 6 << "krovel6.dat";
        QTest::newRow("no slot 0") << 0 << "";
        QTest::newRow("no slot 7") << 7 << "";
    }
    void fileNames() {
        QFETCH(int, slot);
        QFETCH(QString, file);
        QCOMPARE(playerFileName(slot), file);
        // The reverse lookup is checked only for real names; slotOfOtherNames covers the empty
        // string.
        if (!file.isEmpty()) QCOMPARE(playerSlotOf(file), slot);
    }
    void slotOfOtherNames() {
        // krovel1.dat fits the pattern but is not slot 1's name, so it maps to 0 like any unknown
        // name.
        QCOMPARE(playerSlotOf(QStringLiteral("krovel1.dat")), 0);
        QCOMPARE(playerSlotOf(QStringLiteral("krovel7.dat")), 0);
        QCOMPARE(playerSlotOf(QString()), 0);
    }

    void encoding_data() {
        QTest::addColumn<PlayerRecord>("record");
        QTest::addColumn<QByteArray>("bytes");
        // A default record encodes as tag 0 with no name-length field, so the first number starts
        // at offset 2. That gives 2 + 5×4 + 2 + 2 = 26 bytes.
        QTest::newRow("never named, all zero") << PlayerRecord() << zeros(26);
        PlayerRecord games;
        games.gamesPlayed = 0x01020304;
        QTest::newRow("never named, games at offset 2")
            << games << QByteArray::fromHex("0000" "04030201") + zeros(20);
        QTest::newRow("Bob") << bob() << kBobData;
        PlayerRecord negative;
        negative.bank = -1;
        negative.totalWon = std::numeric_limits<std::int32_t>::min();
        negative.winCounterOn = -2;
        // -1 encodes as ffffffff, INT32_MIN as 00000080 and a 16-bit -2 as feff: two's complement,
        // little-endian.
        QTest::newRow("negative numbers")
            << negative
            << QByteArray::fromHex("0000" "00000000" "ffffffff" "00000080" "00000000" "00000000" "0000" "feff");
        // A named record with an empty name still writes tag 8 and length 0, unlike the default
        // record's tag 0.
        QTest::newRow("empty name") << named(QString()) << QByteArray::fromHex("08000000") + kBobData.mid(7);
        // Names are written in Windows-1252, one byte per character: é is e9 and € is 80, so the
        // length is 2.
        QTest::newRow("e acute and euro in Windows-1252")
            << named(QStringLiteral(u"\u00e9\u20ac")) << QByteArray::fromHex("08000200e980") + kBobData.mid(7);
    }
    void encoding() {
        QFETCH(PlayerRecord, record);
        QFETCH(QByteArray, bytes);
        // Comparing spaced hex makes a mismatch show the byte where the two differ.
        QCOMPARE(encodePlayerRecord(record).toHex(' '), bytes.toHex(' '));
        const auto decoded = decodePlayerRecord(bytes);
        QVERIFY(decoded);
        // Decoding must give the same record back, so every encoding row is also a round trip.
        QVERIFY(*decoded == record);
    }

    void nameFits_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("fits");
        QTest::newRow("empty") << "" << true;
        // The limit is 12 bytes in Windows-1252. Euro signs count one byte each, so the third row
        // fits, while 13 ASCII letters do not.
        QTest::newRow("12 letters") << "Abcdefghijkl" << true;
        QTest::newRow("12 with euro signs") << QStringLiteral(u"\u20ac\u20ac\u20ac\u20ac\u20acabcdefg") << true;
        QTest::newRow("13 letters") << "Abcdefghijklm" << false;
        QTest::newRow("check mark") << QStringLiteral(u"Ann\u2713") << false;
        QTest::newRow("emoji") << QStringLiteral(u"Ann\U0001F600") << false;
        // U+0081 has no byte in Windows-1252 and so does not fit. This matches the undefined name
        // byte refused by loadDamaged.
        QTest::newRow("C1 control") << QStringLiteral(u"Ann\u0081") << false;
    }
    void nameFits() {
        QFETCH(QString, name);
        QFETCH(bool, fits);
        QString why;
        QCOMPARE(nameFitsRecord(name, &why), fits);
        // An explanation is given exactly when the name does not fit.
        QCOMPARE(why.isEmpty(), fits);
    }

    // Files as found on disk, including short files and filler of any content.
    void load_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<PlayerRecord>("expected");
        QTest::newRow("empty file") << QByteArray() << PlayerRecord();
        QTest::newRow("data bytes only") << kBobData << bob();
        // Bytes after the encoded numbers are ignored, whatever they hold.
        QTest::newRow("filler of any content") << kBobData + QByteArray(9, '\xaa') << bob();
        PlayerRecord cut;
        cut.name = QStringLiteral("Bob");
        cut.gamesPlayed = 2;
        cut.bank = 0x6a;
        // The file stops after the first byte of the second number. That one byte, 0x6a, becomes
        // the number's value with its high bytes zero, and every later field stays zero.
        QTest::newRow("file ends inside the credit") << kBobData.left(12) << cut;
        QTest::newRow("bytes past the record") << padded(kBobData) + QByteArray("\x01\x02\x03") << bob();
        // 4 header bytes, 12 name bytes and 24 number bytes fill exactly 40 bytes, with no filler.
        QTest::newRow("12-byte name fills the record")
            << QByteArray::fromHex("08000c00") + QByteArray("Abcdefghijkl") + kBobData.mid(7)
            << named(QStringLiteral("Abcdefghijkl"));
    }
    void load() {
        QFETCH(QByteArray, content);
        QFETCH(PlayerRecord, expected);
        write(path(), content);
        // Starts from the sentinel so that a load which skipped a field would leave a value that
        // shows.
        PlayerRecord record = sentinel();
        QString error;
        QVERIFY2(LoadPlayerRecord(path(), record, &error), qPrintable(error));
        QVERIFY(record == expected);
        // A successful load does not rewrite the file.
        QCOMPARE(read(path()), content);
    }

    void loadMissingFileCreatesIt() {
        PlayerRecord record = sentinel();
        QVERIFY(LoadPlayerRecord(path(), record, nullptr));
        QVERIFY(record == PlayerRecord());
        QVERIFY(QFile::exists(path()));
        // The missing file is created empty, and the record is reset to the default.
        QCOMPARE(QFileInfo(path()).size(), 0);
    }

    // Records we never write: the load fails and changes nothing.
    void loadDamaged_data() {
        QTest::addColumn<QByteArray>("content");
        // Only tags 0 and 8 are accepted. 0008 read little-endian is 0x0800, which is also
        // refused.
        QTest::newRow("type tag 1") << QByteArray::fromHex("0100") + zeros(38);
        QTest::newRow("type tag 9") << QByteArray::fromHex("0900") + kBobData.mid(2);
        QTest::newRow("type tag 8 big-endian") << QByteArray::fromHex("0008") + kBobData.mid(2);
        QTest::newRow("name length 13") << QByteArray::fromHex("08000d00") + QByteArray(36, 'A');
        // A length of 0x25 = 37 would end the name at byte 4 + 37 = 41, past the last record byte,
        // 39.
        QTest::newRow("name length past byte 39") << QByteArray::fromHex("08002500") + QByteArray(36, 'A');
        QTest::newRow("name length 65535") << QByteArray::fromHex("0800ffff") + QByteArray(36, 'A');
        QTest::newRow("undefined name byte") << QByteArray::fromHex("08000300418142") + kBobData.mid(7);
    }
    void loadDamaged() {
        QFETCH(QByteArray, content);
        write(path(), content);
        PlayerRecord record = sentinel();
        QString error;
        // The sentinel check below shows that a failed load leaves the caller's record untouched.
        QVERIFY(!LoadPlayerRecord(path(), record, &error));
        QVERIFY(record == sentinel());
        // The error names the file.
        QVERIFY2(error.contains(QLatin1String("krovel2.dat")), qPrintable(error));
        QCOMPARE(read(path()), content);
    }

    // A save writes the record and zero filler from byte 0 and keeps what lies past byte 39.
    void save_data() {
        QTest::addColumn<QByteArray>("before");  // "<missing>" for no file
        QTest::addColumn<PlayerRecord>("record");
        QTest::addColumn<QByteArray>("after");
        QTest::newRow("new file") << QByteArray("<missing>") << bob() << padded(kBobData);
        QTest::newRow("never named") << QByteArray() << PlayerRecord() << zeros(40);
        QTest::newRow("12-byte name fills 40 bytes")
            << QByteArray() << named(QStringLiteral("Abcdefghijkl"))
            << QByteArray::fromHex("08000c00") + QByteArray("Abcdefghijkl") + kBobData.mid(7);
        // The old 10-byte name's last 7 bytes would remain unless the save writes zero filler up
        // to byte 39.
        QTest::newRow("3-byte name over a 10-byte name")
            << padded(QByteArray::fromHex("08000a00") + QByteArray("Abcdefghij") + kBobData.mid(7)) << bob()
            << padded(kBobData);
        // The first 40 of the 45 bytes are replaced; the last 5 survive.
        QTest::newRow("bytes past the record kept")
            << QByteArray(45, '\xee') << bob() << padded(kBobData) + QByteArray(5, '\xee');
        QTest::newRow("non-ASCII name") << QByteArray() << named(QStringLiteral(u"Z\u00e9\u20ac"))
                                        << padded(QByteArray::fromHex("080003005ae980") + kBobData.mid(7));
    }
    void save() {
        QFETCH(QByteArray, before);
        QFETCH(PlayerRecord, record);
        QFETCH(QByteArray, after);
        if (before != "<missing>") write(path(), before);
        QString error;
        QVERIFY2(SavePlayerRecord(path(), record, &error), qPrintable(error));
        QCOMPARE(read(path()).toHex(' '), after.toHex(' '));
        PlayerRecord loaded;
        QVERIFY(LoadPlayerRecord(path(), loaded, &error));
        QVERIFY(loaded == record);
        // Only the player file remains, so a save leaves no temporary file in the folder.
        QCOMPARE(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"krovel2.dat"});
    }

    void saveRefusesNameThatDoesNotFit_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("13 bytes") << "Abcdefghijklm";
        QTest::newRow("not in Windows-1252") << QStringLiteral(u"Ann\u2713");
    }
    void saveRefusesNameThatDoesNotFit() {
        QFETCH(QString, name);
        const QByteArray before = padded(kBobData) + "tail";
        write(path(), before);
        QString error;
        QVERIFY(!SavePlayerRecord(path(), named(name), &error));
        checkSaveFailed(error, before);
        // With no file present, a refused save creates none, and a null error pointer is accepted.
        QVERIFY(!SavePlayerRecord(dir_.filePath("krovel3.dat"), named(name), nullptr));
        QVERIFY(!QFile::exists(dir_.filePath("krovel3.dat")));
    }

    // A write that fails half-way (here: the file size limit, as with a full
    // disk) leaves the old file whole and no temporary file behind.
    void saveFailingWriteKeepsOldFile() {
        const QByteArray before = padded(kBobData);
        write(path(), before);
        // While SIGXFSZ is ignored, a write past the size limit fails with an error instead of
        // ending the process.
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit old{};
        QVERIFY(getrlimit(RLIMIT_FSIZE, &old) == 0);
        rlimit small = old;
        // Twenty bytes is below the 40 a record needs, so the write stops part way.
        small.rlim_cur = 20;
        QVERIFY(setrlimit(RLIMIT_FSIZE, &small) == 0);
        QString error;
        const bool saved = SavePlayerRecord(path(), named(QStringLiteral("Zeru")), &error);
        // The limit and the handler are restored before any check, because a failed QVERIFY
        // returns at once and would leave them in force for later tests.
        setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, oldHandler);
        QVERIFY(!saved);
        checkSaveFailed(error, before);
        QCOMPARE(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"krovel2.dat"});
    }

    void saveWithoutWritePermissionKeepsOldFile_data() {
        QTest::addColumn<bool>("lockDirectory");
        QTest::newRow("read-only file") << false;
        QTest::newRow("unwritable directory") << true;
    }
    void saveWithoutWritePermissionKeepsOldFile() {
        QFETCH(bool, lockDirectory);
        const QByteArray before = padded(kBobData);
        write(path(), before);
        const QString locked = lockDirectory ? dir_.path() : path();
        // Owner read and execute on the folder still allow reading the file but not creating or
        // renaming entries in it.
        QFile::setPermissions(locked, lockDirectory ? QFileDevice::ReadOwner | QFileDevice::ExeOwner
                                                    : QFileDevice::ReadOwner);
        // Permission bits do not bind root, so the refusal cannot be produced and the test is
        // skipped.
        if (QFileInfo(locked).isWritable()) QSKIP("permissions do not bind this user (root)");
        QString error;
        QVERIFY(!SavePlayerRecord(path(), named(QStringLiteral("Zeru")), &error));
        checkSaveFailed(error, before);
        PlayerRecord loaded;
        QVERIFY(LoadPlayerRecord(path(), loaded, &error));
        // The old record still loads whole after the refused save.
        QVERIFY(loaded == bob());
    }

    void loadFailsWhereFileCannotBeCreated() {
        PlayerRecord record = sentinel();
        QString error;
        // The folder does not exist, so the file cannot be created. The load fails, and the error
        // names the file.
        QVERIFY(!LoadPlayerRecord(dir_.filePath("no-such-dir/zozazi1.vov"), record, &error));
        QVERIFY(record == sentinel());
        QVERIFY2(error.contains(QLatin1String("zozazi1.vov")), qPrintable(error));
    }

    void keepDamagedFileCopiesUnderFreeName() {
        const QByteArray damaged = QByteArray::fromHex("0900") + kBobData.mid(2);
        write(path(), damaged);
        QString keptAs, error;
        QVERIFY2(keepDamagedFile(path(), &keptAs, &error), qPrintable(error));
        // The first copy takes the ".bad" suffix. A second copy finds it taken and uses ".bad2".
        QCOMPARE(keptAs, path() + ".bad");
        QVERIFY(keepDamagedFile(path(), &keptAs, &error));
        QCOMPARE(keptAs, path() + ".bad2");
        QCOMPARE(read(path() + ".bad"), damaged);
        QCOMPARE(read(path() + ".bad2"), damaged);
        // The damaged file stays where it was; only copies are made.
        QCOMPARE(read(path()), damaged);
        // Keeping a copy fails for a file that does not exist, and says why.
        QVERIFY(!keepDamagedFile(dir_.filePath("krovel5.dat"), &keptAs, &error));
        QVERIFY(!error.isEmpty());
    }
};

QTEST_GUILESS_MAIN(PlayerRecordTest)
#include "player_record_test.moc"
