// The platform and the X display the program's windows will go to, read from
// its arguments and environment as Qt reads them, and a display that no X
// server answers.

#include <QDir>
#include <QtTest>

#include "platform/x_display.h"

namespace {

// argv from a list, as main() receives it.
struct Arguments {
    explicit Arguments(const QStringList& list) {
        for (const QString& a : list) storage.push_back(a.toStdString());
        for (std::string& s : storage) pointers.push_back(s.data());
        pointers.push_back(nullptr);
    }
    int argc() const { return static_cast<int>(storage.size()); }
    char** argv() { return pointers.data(); }
    std::vector<std::string> storage;
    std::vector<char*> pointers;
};

const char* orNull(const QByteArray& value) { return value.isNull() ? nullptr : value.constData(); }

}  // namespace

class XDisplayTest : public QObject {
    Q_OBJECT
private slots:
    void platformAndDisplay_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("envPlatform");  // null: unset
        QTest::addColumn<QByteArray>("envDisplay");
        QTest::addColumn<bool>("wayland");  // a Wayland session
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QString>("display");
        const QStringList bare{QStringLiteral("krovel")};
        const QByteArray unset;
        QTest::newRow("nothing set") << bare << unset << unset << false << "xcb" << "";
        QTest::newRow("desktop session") << bare << unset << QByteArray(":0") << false << "xcb" << ":0";
        QTest::newRow("Wayland session") << bare << unset << unset << true << "wayland" << "";
        QTest::newRow("X asked for in a Wayland session") << bare << QByteArray("xcb") << unset << true << "xcb" << "";
        QTest::newRow("offscreen") << bare << QByteArray("offscreen") << unset << false << "offscreen" << "";
        QTest::newRow("xcb with options") << bare << QByteArray("xcb:nograb") << QByteArray(":1") << false << "xcb"
                                          << ":1";
        QTest::newRow("a list of fallbacks") << bare << QByteArray("wayland;xcb") << unset << false << "wayland" << "";
        QTest::newRow("empty variables") << bare << QByteArray("") << QByteArray("") << false << "xcb" << "";
        QTest::newRow("arguments win")
            << QStringList{QStringLiteral("krovel"), QStringLiteral("-platform"), QStringLiteral("offscreen"),
                           QStringLiteral("--display"), QStringLiteral("host:2")}
            << QByteArray("xcb") << QByteArray(":0") << false << "offscreen" << "host:2";
        QTest::newRow("an option without its value")
            << QStringList{QStringLiteral("krovel"), QStringLiteral("-display")} << unset << QByteArray(":3") << false
            << "xcb" << ":3";
    }
    void platformAndDisplay() {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, envPlatform);
        QFETCH(QByteArray, envDisplay);
        QFETCH(bool, wayland);
        QFETCH(QString, platform);
        QFETCH(QString, display);
        Arguments args(arguments);
        QCOMPARE(QString::fromStdString(
                     platform::windowPlatform(args.argc(), args.argv(), orNull(envPlatform), wayland)),
                 platform);
        QCOMPARE(QString::fromStdString(platform::xDisplayName(args.argc(), args.argv(), orNull(envDisplay))), display);
    }

    // No X server answers an empty name or a display whose socket does not exist.
    void deadDisplays() {
        QVERIFY(!platform::xDisplayReachable(""));
        int n = 4000;
        while (QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n))) ++n;
        QVERIFY(!platform::xDisplayReachable(":" + std::to_string(n)));
    }

    // The message names the display and the ways to run; none is needed when
    // the windows do not go to X.
    void message() {
        Arguments args(QStringList{QStringLiteral("krovel")});
        qputenv("QT_QPA_PLATFORM", "xcb");
        qunsetenv("DISPLAY");
        const QString text = QString::fromStdString(platform::missingDisplayMessage(args.argc(), args.argv()));
        QVERIFY2(text.startsWith(QStringLiteral("krovel: no X display could be opened (DISPLAY is not set).")),
                 qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("desktop")));
        QVERIFY(text.contains(QStringLiteral("xvfb-run -a krovel\n")));  // the program as it was started
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QVERIFY(platform::missingDisplayMessage(args.argc(), args.argv()).empty());
    }
};

QTEST_GUILESS_MAIN(XDisplayTest)
#include "x_display_test.moc"
