// Reading registry values as text, from a registry file of our own.

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>
#include <vector>

#include "info/about_window.h"
#include "platform/registry.h"

using krovel::aboutkrovel;

namespace {
// The one key path every seeded registry holds, with Windows backslashes; tests use it both as the
// stored key and as the key looked up.
const QString toolsKey = "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";

// A value as the registry file holds it: its type and its data in one of the file's forms.
QJsonObject value(int type, const char* form, const QJsonValue& data) {
    // Builds the JSON for one value: "type" holds the number, and the form name ("text", "bytes"
    // or "number" here) is the member carrying the data, so value(1, "bytes", "2f 61 62") gives
    // {"type":1,"bytes":"2f 61 62"}.
    return QJsonObject{{"type", type}, {form, data}};
}
}

// Runs GetKeyValue and the platform registry calls against a JSON file written into a temporary
// folder, so each case decides exactly which keys and values exist.
class RegistryTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir;

    // Writes a registry whose one key holds the one value "PATH".
    void seed(const QJsonObject& value) {
        // The file nests root name, then key path, then value name; only HKEY_LOCAL_MACHINE and
        // toolsKey are ever written.
        const QJsonObject keys{{toolsKey, QJsonObject{{"PATH", value}}}};
        QFile file(dir.filePath("registry.json"));
        // Truncate makes each seed replace the previous case's registry instead of adding to it.
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QJsonDocument(QJsonObject{{"HKEY_LOCAL_MACHINE", keys}}).toJson());
        file.close();
        // The platform layer is pointed at the file only after close, so a lookup sees the whole
        // contents.
        platform::setRegistryFile(file.fileName());
    }

private slots:
    void initTestCase() {
        QVERIFY(dir.isValid());
        // A system monitor of our own on PATH, for the registry's defaults.
        const QString monitor = dir.filePath("bin/xfce4-taskmanager");
        QVERIFY(QDir(dir.path()).mkpath("bin"));
        QFile file(monitor);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\n");
        file.close();
        // The script must be executable for its owner, or a search of PATH would pass over it.
        QVERIFY(file.setPermissions(QFile::ReadOwner | QFile::ExeOwner));
        // PATH is replaced by this one folder, so the only system monitor the defaults can find is
        // the script above; withoutAFileTheSystemMonitorIsFound relies on this.
        qputenv("PATH", dir.filePath("bin").toLocal8Bit());
    }

    // Resets the file and the access hook after every test, so a hook capturing a local vector
    // cannot outlive it and later tests return to the default choice of file.
    void cleanup() {
        platform::setRegistryFile(QString());
        platform::setRegistryAccessHook({});
    }

    // Each row gives a stored value, whether GetKeyValue should report success, and the text it
    // should leave behind.
    void valueAsText_data() {
        QTest::addColumn<QJsonObject>("value");
        QTest::addColumn<bool>("read");
        QTest::addColumn<QString>("text");

        QTest::newRow("text stored with its NUL") << value(1, "text", "/usr/bin/top") << true
                                                  << "/usr/bin/top";
        // Three bytes with no terminating NUL; all three come back as "/ab", so nothing is cut
        // when the terminator is absent.
        QTest::newRow("text stored without a NUL") << value(1, "bytes", "2f 61 62") << true
                                                   << "/ab";
        QTest::newRow("only a NUL") << value(1, "bytes", "00") << true << "";
        // The expected QString has length 3 with the NUL in the middle: only a final NUL is
        // removed.
        QTest::newRow("inner NUL kept") << value(1, "bytes", "61 00 62 00") << true
                                        << QString::fromUtf8("a\0b", 3);
        // 305419896 is 0x12345678; each of its four bytes is written in hex after "&h".
        QTest::newRow("number, all bytes") << value(4, "number", 305419896) << true
                                           << "&h12345678";
        // 168496141 is 0x0A0B0C0D; each byte is written without its leading zero, giving A, B, C,
        // D.
        QTest::newRow("number, no leading zeros") << value(4, "number", 168496141) << true
                                                  << "&hABCD";
        // 4660 is 0x00001234; one zero byte is dropped and the other written as "0", then "12" and
        // "34", giving "&h01234".
        QTest::newRow("number whose last byte is 0 loses it") << value(4, "number", 4660)
                                                              << true << "&h01234";
        // Type 3 counts as read, yet the text keeps its "before" value.
        QTest::newRow("other type leaves the text") << value(3, "bytes", "01 02") << true
                                                    << "before";
        // 1024 bytes is the most that is read; one more makes GetKeyValue fail and empty the text.
        QTest::newRow("1024 bytes fit") << value(1, "bytes", QString(QByteArray(1024, 'a').toHex()))
                                        << true << QString(1024, 'a');
        QTest::newRow("1025 bytes do not fit")
            << value(1, "bytes", QString(QByteArray(1025, 'a').toHex())) << false << "";
    }
    void valueAsText() {
        QFETCH(QJsonObject, value);
        QFETCH(bool, read);
        QFETCH(QString, text);
        seed(value);
        // Starting from "before" lets rows tell an untouched text from one set to empty.
        QString keyVal = "before";
        QCOMPARE(aboutkrovel::GetKeyValue(platform::HKEY_LOCAL_MACHINE, toolsKey, "PATH", keyVal), read);
        // Compared as UTF-8 bytes so that the inner NUL and the length both take part.
        QCOMPARE(keyVal.toUtf8(), text.toUtf8());
    }

    // Each row misses in its own way; the seeded registry always holds PATH under toolsKey.
    void lookupsThatFindNothingEmptyTheText_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("name");
        QTest::newRow("missing key") << "SOFTWARE\\Microsoft\\Shared Tools Location" << "PATH";
        QTest::newRow("missing value") << toolsKey << "MSINFO";
        // The parent of a stored key is no key of its own in the file, so it finds nothing.
        QTest::newRow("key's parent only") << "SOFTWARE\\Microsoft\\Shared Tools" << "PATH";
    }
    void lookupsThatFindNothingEmptyTheText() {
        QFETCH(QString, key);
        QFETCH(QString, name);
        seed(value(1, "text", "/usr/bin/top"));
        QString keyVal = "before";
        QVERIFY(!aboutkrovel::GetKeyValue(platform::HKEY_LOCAL_MACHINE, key, name, keyVal));
        // A failed lookup clears the text rather than leaving "before".
        QCOMPARE(keyVal, QString());
    }

    void keysAndNamesIgnoreCase() {
        seed(value(1, "text", "/usr/bin/top"));
        QString keyVal;
        QVERIFY(aboutkrovel::GetKeyValue(platform::HKEY_LOCAL_MACHINE, toolsKey.toLower(), "path", keyVal));
        QCOMPARE(keyVal, "/usr/bin/top");
        QVERIFY(aboutkrovel::GetKeyValue(platform::HKEY_LOCAL_MACHINE, toolsKey.toUpper(), "Path", keyVal));
        QCOMPARE(keyVal, "/usr/bin/top");
    }

    // An empty bytes form holds no data, not even a NUL; the test expects RegistryValueError and
    // keyVal left as it was.
    void valueWithoutDataRaises() {
        seed(value(1, "bytes", ""));
        QString keyVal = "before";
        QVERIFY_THROWS_EXCEPTION(krovel::RegistryValueError,
                                 aboutkrovel::GetKeyValue(platform::HKEY_LOCAL_MACHINE, toolsKey, "PATH", keyVal));
        QCOMPARE(keyVal, "before");
    }

    // The registry is read-only: reading asks for read access, and asking for more is refused.
    void keysAreOpenedForReadingOnly() {
        seed(value(1, "text", "/usr/bin/top"));
        std::vector<std::uint32_t> asked;
        // Records every access mask asked for when a key is opened; asked is captured by
        // reference, and cleanup's reset keeps the hook from outliving it.
        platform::setRegistryAccessHook([&](std::uint32_t access) { asked.push_back(access); });
        QString keyVal;
        QVERIFY(aboutkrovel::GetKeyValue(platform::HKEY_LOCAL_MACHINE, toolsKey, "PATH", keyVal));
        // One GetKeyValue opens exactly one key, with KEY_READ.
        QCOMPARE(asked, std::vector<std::uint32_t>{platform::KEY_READ});
        // A mask other than KEY_READ, here 0x2003F, is refused though the key exists.
        QVERIFY(!platform::openRegistryKey(platform::HKEY_LOCAL_MACHINE, toolsKey, 0x2003F));
        QVERIFY(platform::openRegistryKey(platform::HKEY_LOCAL_MACHINE, toolsKey, platform::KEY_READ));
    }

    void unknownRootHasNoKeys() {
        seed(value(1, "text", "/usr/bin/top"));
        // The file holds only HKEY_LOCAL_MACHINE, so another root finds no key even with the same
        // path.
        QVERIFY(!platform::openRegistryKey(0x80000001u, toolsKey, platform::KEY_READ));
    }

    // Without a file both lookups name the system monitor found on PATH, and no file appears.
    void withoutAFileTheSystemMonitorIsFound() {
        // The folder "none" is never made, so this file cannot exist.
        const QString missing = dir.filePath("none/registry.json");
        platform::setRegistryFile(missing);
        const QString monitor = dir.filePath("bin/xfce4-taskmanager");
        QString keyVal;
        QVERIFY(aboutkrovel::GetKeyValue(platform::HKEY_LOCAL_MACHINE, toolsKey, "PATH", keyVal));
        // For PATH the default is the monitor's full path; for MSINFO under Shared Tools Location
        // it is the monitor's folder.
        QCOMPARE(keyVal, monitor);
        QVERIFY(aboutkrovel::GetKeyValue(platform::HKEY_LOCAL_MACHINE,
                                         "SOFTWARE\\Microsoft\\Shared Tools Location", "MSINFO", keyVal));
        QCOMPARE(keyVal, QFileInfo(monitor).absolutePath());
        // Falling back to defaults must not create the registry file.
        QVERIFY(!QFileInfo::exists(missing));
    }

    // After cleanup's reset the file comes from KROVEL_REGISTRY; a file set explicitly then wins
    // over the variable.
    void fileComesFromTheEnvironment() {
        qputenv("KROVEL_REGISTRY", "/tmp/elsewhere.json");
        QCOMPARE(platform::registryFile(), "/tmp/elsewhere.json");
        platform::setRegistryFile("/tmp/chosen.json");
        QCOMPARE(platform::registryFile(), "/tmp/chosen.json");
        // Removing the variable keeps it from steering any later lookup.
        qunsetenv("KROVEL_REGISTRY");
    }
};

QTEST_GUILESS_MAIN(RegistryTest)
#include "registry_test.moc"
