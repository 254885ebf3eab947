// The Windows edition, file and screen-density queries.

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "machine/system_queries.h"
#include "platform/message_box.h"
#include "platform/system_info.h"

// Replaces the message box, OS version query and DPI query with hooks, so edition names, file
// checks and font size depend only on each row.
class SystemQueriesTest : public QObject {
    Q_OBJECT

    QList<platform::Message> shown;

private slots:
    void init() {
        shown.clear();
        // Each message shown is appended to shown instead of appearing, so tests can check its
        // text, title and icon.
        platform::setMessagePresenter([this](const platform::Message& m) { shown.append(m); });
    }
    // Clearing the three hooks lets later tests, such as thisSystemIsNoWindowsEdition, reach the
    // real queries.
    void cleanup() {
        platform::setMessagePresenter({});
        platform::setOsVersionQuery({});
        platform::setDpiQuery({});
    }

    // The columns mirror the fields the version query fills; the expected edition is empty where
    // no name applies.
    void editionName_data() {
        QTest::addColumn<uint>("platformId");
        QTest::addColumn<uint>("major");
        QTest::addColumn<uint>("minor");
        QTest::addColumn<QString>("servicePack");
        QTest::addColumn<uint>("suiteMask");
        QTest::addColumn<uint>("productType");
        QTest::addColumn<QString>("edition");

        QTest::newRow("3.x") << 0u << 3u << 11u << "" << 0u << 0u << "Windows 3.x";
        QTest::newRow("95") << 1u << 4u << 0u << "" << 0u << 0u << "Windows 95";
        // A service-pack text without an A leaves 95 unchanged.
        QTest::newRow("95 with a B") << 1u << 4u << 0u << " B" << 0u << 0u << "Windows 95";
        // For 4.10 the rows expect SE whenever the text holds an "a" or "A" anywhere, and plain 98
        // otherwise, the empty text included.
        QTest::newRow("98 SE, small a") << 1u << 4u << 10u << "a" << 0u << 0u << "Windows 98 SE";
        QTest::newRow("98 SE, A among others") << 1u << 4u << 10u << " xAy" << 0u << 0u << "Windows 98 SE";
        QTest::newRow("98, empty text") << 1u << 4u << 10u << "" << 0u << 0u << "Windows 98";
        QTest::newRow("98, no A") << 1u << 4u << 10u << " B" << 0u << 0u << "Windows 98";
        QTest::newRow("Me") << 1u << 4u << 90u << "" << 0u << 0u << "Windows Me";
        // Platform 1 with a minor other than 0, 10 or 90 names nothing.
        QTest::newRow("platform 1, other minor") << 1u << 4u << 20u << "" << 0u << 0u << "";
        QTest::newRow("NT 3") << 2u << 3u << 0u << "" << 0u << 0u << "Windows NT 3";
        QTest::newRow("NT 3.1") << 2u << 3u << 1u << "" << 0u << 0u << "Windows NT 3.1";
        QTest::newRow("NT 3.5") << 2u << 3u << 5u << "" << 0u << 0u << "Windows NT 3.5";
        QTest::newRow("NT 3.51") << 2u << 3u << 51u << "" << 0u << 0u << "Windows NT 3.51";
        QTest::newRow("NT 3, other minor") << 2u << 3u << 2u << "" << 0u << 0u << "";
        // With major 4 on platform 2, neither the minor nor the service pack changes the name.
        QTest::newRow("NT 4, any minor") << 2u << 4u << 7u << "Service Pack 6" << 0u << 0u << "Windows NT 4";
        QTest::newRow("2000 Professional") << 2u << 5u << 0u << "" << 0u << 1u << "Windows 2000 Professional";
        QTest::newRow("2000 Advanced Server") << 2u << 5u << 0u << "" << 2u << 3u
                                              << "Windows 2000 Advanced Server";
        QTest::newRow("2000 DataCenter Server") << 2u << 5u << 0u << "" << 128u << 3u
                                                << "Windows 2000 DataCenter Server";
        QTest::newRow("2000 Server") << 2u << 5u << 0u << "" << 0u << 3u << "Windows 2000 Server";
        // 130 carries two suite bits; the row expects neither Advanced nor DataCenter, only plain
        // Server.
        QTest::newRow("2000 Server, two suite bits") << 2u << 5u << 0u << "" << 130u << 3u << "Windows 2000 Server";
        // Product type 2 on 5.0 names nothing, though the same suite bit with type 3 gives
        // Advanced Server.
        QTest::newRow("2000 domain controller") << 2u << 5u << 0u << "" << 2u << 2u << "";
        QTest::newRow("XP Home") << 2u << 5u << 1u << "" << 512u << 1u << "Windows XP Home Edition";
        // 768 sets the Home bit along with another, and the row expects Professional, so among
        // these rows Home is named only for a mask of exactly 512.
        QTest::newRow("XP, more suite bits") << 2u << 5u << 1u << "" << 768u << 1u << "Windows XP Professional";
        QTest::newRow("XP Professional") << 2u << 5u << 1u << "" << 0u << 1u << "Windows XP Professional";
        QTest::newRow(".NET Enterprise") << 2u << 5u << 1u << "" << 2u << 3u << "Windows .NET Enterprise Server";
        // On 5.1 with suite 2, product type 2 still gives Enterprise Server, unlike on 5.0.
        QTest::newRow(".NET Enterprise, controller") << 2u << 5u << 1u << "" << 2u << 2u
                                                     << "Windows .NET Enterprise Server";
        QTest::newRow(".NET Server") << 2u << 5u << 1u << "" << 0u << 3u << "Windows .NET Server";
        // 5.2 and major 6 fall outside every named case.
        QTest::newRow("major 5, minor 2") << 2u << 5u << 2u << "" << 0u << 1u << "";
        QTest::newRow("major 6") << 2u << 6u << 0u << "" << 0u << 1u << "";
        // The platform's own id names no edition whatever the other fields hold.
        QTest::newRow("this system") << platform::PlatformLinux << 6u << 1u << "Debian" << 0u << 0u << "";
    }
    void editionName() {
        QFETCH(uint, platformId);
        QFETCH(uint, major);
        QFETCH(uint, minor);
        QFETCH(QString, servicePack);
        QFETCH(uint, suiteMask);
        QFETCH(uint, productType);
        QFETCH(QString, edition);
        platform::setOsVersionQuery([&](platform::OsVersionInfo& info) {
            // The hook fills the info only when the caller set the size field to 156, so a wrong
            // size shows up as a failed query and an empty edition.
            if (info.dwOSVersionInfoSize != 156) return false;
            info.dwPlatformId = platformId;
            info.dwMajorVersion = major;
            info.dwMinorVersion = minor;
            info.szCSDVersion = servicePack;
            info.wSuiteMask = static_cast<std::uint16_t>(suiteMask);
            info.wProductType = static_cast<std::uint8_t>(productType);
            return true;
        });
        QCOMPARE(krovel::GetOSVer(), edition);
    }

    void failedQueryNamesNoEdition() {
        platform::setOsVersionQuery([](platform::OsVersionInfo& info) {
            // A field is set before failing, to check that GetOSVer ignores the info when the
            // query returns false.
            info.dwPlatformId = 0;  // would read as Windows 3.x
            return false;
        });
        QCOMPARE(krovel::GetOSVer(), QString());
    }

    void thisSystemIsNoWindowsEdition() {
        platform::OsVersionInfo info;
        // Without a hook the real query succeeds and reports the Linux platform id.
        QVERIFY(platform::queryOsVersion(info));
        QCOMPARE(info.dwPlatformId, platform::PlatformLinux);
        QCOMPARE(krovel::GetOSVer(), QString());
    }

    void readableFileExists() {
        QTemporaryDir dir;
        QFile file(dir.filePath("krovel3.dat"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        // FileExist returns -1, not 1, for a file that exists; an empty file is enough, and no
        // message appears.
        QCOMPARE(krovel::FileExist(file.fileName()), std::int16_t(-1));
        QVERIFY(shown.isEmpty());
    }

    // The message names the file that was tested.
    void missingFileIsReported_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("missing file") << "no-such-dir/krovel3.dat";
        // A folder and an empty name count as missing, like a path in a folder that does not
        // exist.
        QTest::newRow("folder") << ".";
        QTest::newRow("empty name") << "";
    }
    void missingFileIsReported() {
        QFETCH(QString, name);
        QCOMPARE(krovel::FileExist(name), std::int16_t(0));
        QCOMPARE(shown.size(), 1);
        // The text is "no file for " followed by the name exactly as given, so the empty name
        // gives "no file for ".
        QCOMPARE(shown[0].text, "no file for " + name);
        QCOMPARE(shown[0].title, "radaz_iziver");
        QCOMPARE(shown[0].icon, platform::MessageIcon::None);
    }

    // Only exactly 96 counts as small; 0 stands for a query with no answer.
    void smallFontsAtExactly96_data() {
        QTest::addColumn<int>("dpi");
        QTest::addColumn<bool>("small");
        QTest::newRow("96") << 96 << true;
        QTest::newRow("120") << 120 << false;
        QTest::newRow("97") << 97 << false;
        QTest::newRow("no answer") << 0 << false;
    }
    void smallFontsAtExactly96() {
        QFETCH(int, dpi);
        QFETCH(bool, small);
        // screenDpi is set to -1 before each row and must afterwards hold the queried value, so
        // the query's answer is stored there.
        krovel::screenDpi = -1;
        platform::setDpiQuery([dpi] { return dpi; });
        QCOMPARE(krovel::IsScreenFontSmall(), small);
        QCOMPARE(krovel::screenDpi, dpi);
    }
};

QTEST_MAIN(SystemQueriesTest)
#include "system_queries_test.moc"
