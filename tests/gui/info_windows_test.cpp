// The pay-table and About windows opened from the main window's menu, the
// System Info button and the web address.

#include <QAction>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "info/about_window.h"
#include "info/paytable_window.h"
#include "info/url.h"
#include "machine/main_window.h"
#include "platform/message_box.h"
#include "platform/mouse_pointer.h"
#include "platform/registry.h"
#include "platform/shell.h"

using krovel::aboutkrovel;
using krovel::krovelpays;

namespace {
enum class Window { PayTable, About };
enum class Closing { Button, CloseBox, Enter, Escape };
// Registry key paths that systemInfoButton_data places under HKEY_LOCAL_MACHINE; as the rows build
// them, the first holds a PATH value and the second an MSINFO folder value.
const QString firstKey = "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";
const QString secondKey = "SOFTWARE\\Microsoft\\Shared Tools Location";

// Builds one registry value in the JSON layout that seedRegistry writes: a "type" of 1 and its
// text. The row without a "text" member (noData) carries "bytes" instead.
QJsonObject text(const QString& value) { return QJsonObject{{"type", 1}, {"text", value}}; }

// The exact text the About window's failure message must carry when System Info cannot be started.
const QString unavailable = "System Information Is Unavailable At This Time";

// Closed windows are destroyed by deferred deletion. Dispatching the posted DeferredDelete events
// makes that happen now, so later QPointer checks and loaded() calls see the deletion.
void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// Returns the loaded instance of the chosen window, or null when none is loaded.
QWidget* loaded(Window window) {
    if (window == Window::PayTable) return krovelpays::loaded();
    return aboutkrovel::loaded();
}

// Finds a named child control of the given type. A missing control ends the run through qFatal
// instead of failing later on a null pointer.
template <typename T>
T* child(QWidget* window, const char* name) {
    T* found = window->findChild<T*>(name);
    if (!found) qFatal("no control %s", name);
    return found;
}
}  // namespace

// Registering both enums lets QTest::addColumn and QFETCH carry them as row data.
Q_DECLARE_METATYPE(Window)
Q_DECLARE_METATYPE(Closing)

class InfoWindowsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<krovel::krovel> machine;
    // Holds the registry file and the System Info program files for the whole test case;
    // initTestCase checks that it was created.
    QTemporaryDir dir;
    // Messages captured by the presenter hook instead of being shown; init clears them before each
    // test.
    QList<platform::Message> shown;
    // Paths handed to the program starter hook. starts is what that hook returns, so a row can
    // simulate a start that fails.
    QStringList started;
    bool starts = true;
    // Addresses received by the address-opener hook; the default hook in init reports success with
    // code 0.
    QStringList opened;

    void openFromMenu(Window window) {
        (window == Window::PayTable ? machine->mnuptble : machine->mnuabout)->trigger();
    }

    // The registry file holds these keys under HKEY_LOCAL_MACHINE; @ stands for the temporary folder.
    void seedRegistry(const QJsonObject& keys) {
        // The keys go under HKEY_LOCAL_MACHINE. Every @ in the JSON text is then replaced with the
        // temporary folder's path, so a value of "@" names that folder.
        QByteArray registry = QJsonDocument(QJsonObject{{"HKEY_LOCAL_MACHINE", keys}}).toJson();
        registry.replace("@", dir.path().toUtf8());
        QFile file(dir.filePath("registry.json"));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(registry);
        file.close();
        // Points the platform registry at this file for the rest of the test; cleanup resets it
        // with an empty name.
        platform::setRegistryFile(file.fileName());
    }

private slots:
    void initTestCase() { QVERIFY(dir.isValid()); }

    void init() {
        // A fresh main window for each test, so no window state or loaded form carries over
        // between tests.
        machine = std::make_unique<krovel::krovel>();
        machine->show();
        shown.clear();
        started.clear();
        opened.clear();
        starts = true;
        // These hooks capture message boxes, program starts and address openings instead of
        // performing them. Tests that need other behaviour install their own.
        platform::setMessagePresenter([this](const platform::Message& m) { shown.append(m); });
        platform::setProgramStarter([this](const QString& path) {
            started.append(path);
            return starts;
        });
        platform::setAddressOpener([this](const QString& address) {
            opened.append(address);
            return platform::ShellResult{true, 0};
        });
    }

    void cleanup() {
        // Closes any window a test left open and flushes deletions before the main window goes, so
        // the next test's loaded() starts at null.
        if (krovelpays::loaded()) krovelpays::loaded()->close();
        if (aboutkrovel::loaded()) aboutkrovel::loaded()->close();
        flushDeletes();
        machine.reset();
        // Empty hooks and an empty registry name restore the platform defaults after each test.
        platform::setMessagePresenter({});
        platform::setProgramStarter({});
        platform::setAddressOpener({});
        platform::setRegistryFile(QString());
    }

    void menusDoNothingDuringFreeGames_data() {
        QTest::addColumn<Window>("window");
        QTest::newRow("paytable") << Window::PayTable;
        QTest::newRow("about") << Window::About;
    }
    void menusDoNothingDuringFreeGames() {
        QFETCH(Window, window);
        // A nonzero dovecell puts the machine in free games. There the menu triggers must load
        // neither window and must leave the main window shown.
        machine->state().dovecell = 1;
        openFromMenu(window);
        QVERIFY(!loaded(window));
        QVERIFY(machine->isVisible());
    }

    void closingShowsTheMainWindowAgain_data() {
        QTest::addColumn<Window>("window");
        QTest::addColumn<Closing>("closing");
        QTest::newRow("paytable, Close Paytable") << Window::PayTable << Closing::Button;
        QTest::newRow("paytable, close box") << Window::PayTable << Closing::CloseBox;
        QTest::newRow("about, OK") << Window::About << Closing::Button;
        QTest::newRow("about, Enter") << Window::About << Closing::Enter;
        QTest::newRow("about, Escape") << Window::About << Closing::Escape;
        QTest::newRow("about, close box") << Window::About << Closing::CloseBox;
    }
    void closingShowsTheMainWindowAgain() {
        QFETCH(Window, window);
        QFETCH(Closing, closing);
        openFromMenu(window);
        // QPointer clears itself when the window is deleted, which the check after flushDeletes
        // relies on.
        QPointer<QWidget> opened = loaded(window);
        QVERIFY(opened);
        QVERIFY(opened->isVisible());
        QVERIFY(!machine->isVisible());

        // Keys go to the focused control when there is one, otherwise to the window itself.
        QWidget* focus = opened->focusWidget() ? opened->focusWidget() : opened.data();
        switch (closing) {
            case Closing::Button:
                QTest::mouseClick(child<QPushButton>(opened, window == Window::PayTable ? "btnunloadpays" : "cmdOK"),
                                  Qt::LeftButton);
                break;
            // close() returns true only if the close was accepted.
            case Closing::CloseBox: QVERIFY(opened->close()); break;
            case Closing::Enter: QTest::keyClick(focus, Qt::Key_Return); break;
            case Closing::Escape: QTest::keyClick(focus, Qt::Key_Escape); break;
        }
        // Opening hid the main window, so every closing path must show it again and unload the
        // window.
        QVERIFY(machine->isVisible());
        QVERIFY(!loaded(window));
        flushDeletes();
        QVERIFY(!opened);  // destroyed: the next opening loads it afresh
    }

    // Reuses the two rows, one for each window.
    void placedAtTopLeftEveryTime_data() { menusDoNothingDuringFreeGames_data(); }
    void placedAtTopLeftEveryTime() {
        QFETCH(Window, window);
        // The second opening proves the position is reset: the move to (120, 80) in the first
        // opening must not carry over, because the closed window is deleted and loaded afresh.
        for (int opening = 0; opening < 2; ++opening) {
            openFromMenu(window);
            QWidget* opened = loaded(window);
            QCOMPARE(opened->pos(), QPoint(0, 0));
            opened->move(120, 80);
            QCOMPARE(opened->pos(), QPoint(120, 80));
            opened->close();
            flushDeletes();
        }
    }

    // The pay table looks at its own state, the About window at the main window's.
    void placementFollowsTheRightWindowsState() {
        openFromMenu(Window::PayTable);
        krovelpays* pays = krovelpays::loaded();
        pays->move(40, 30);
        // With the pay table itself minimised, CenterForm must leave its position at (40, 30).
        pays->setWindowState(Qt::WindowMinimized);
        pays->CenterForm(*pays);
        QCOMPARE(pays->pos(), QPoint(40, 30));
        pays->close();

        openFromMenu(Window::About);
        aboutkrovel* about = aboutkrovel::loaded();
        about->move(40, 30);
        // For About only the main window's state counts. A minimised main window keeps About at
        // (40, 30), and a restored one puts it back at (0, 0).
        machine->setWindowState(Qt::WindowMinimized);
        about->centreform(*about);
        QCOMPARE(about->pos(), QPoint(40, 30));
        machine->setWindowState(Qt::WindowNoState);
        about->centreform(*about);
        QCOMPARE(about->pos(), QPoint(0, 0));
    }

    void aboutWindowShowsItsTexts() {
        openFromMenu(Window::About);
        aboutkrovel* about = aboutkrovel::loaded();
        QCOMPARE(about->windowTitle(), "About radaz_iziver");
        QCOMPARE(child<QLabel>(about, "lblDescription")->text(),
                 "This is as close as I can get to the machines found in the clubs and casinos around Australia. "
                 "It will return on average 87.5% .");
        QVERIFY(child<QLabel>(about, "lblDescription")->isVisible());
        QVERIFY(child<QLabel>(about, "lblTitle")->isVisible());
        QCOMPARE(child<QLabel>(about, "Label2")->text(), "See More Slots At :-");
        QCOMPARE(child<QLabel>(about, "Label3")->text(), QString(aboutkrovel::WebAddress));
        QCOMPARE(about->width(), 382);
        QCOMPARE(about->frameGeometry().height(), 187);  // 2805 twips
        QVERIFY(child<QPushButton>(about, "cmdOK")->isDefault());
    }

    void webAddressOpensOnLeftPressOnly_data() {
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<bool>("opens");
        QTest::newRow("left") << Qt::LeftButton << true;
        QTest::newRow("right") << Qt::RightButton << false;
        QTest::newRow("middle") << Qt::MiddleButton << false;
    }
    void webAddressOpensOnLeftPressOnly() {
        QFETCH(Qt::MouseButton, button);
        QFETCH(bool, opens);
        openFromMenu(Window::About);
        QLabel* label = child<QLabel>(aboutkrovel::loaded(), "Label3");
        QTest::mousePress(label, button);
        // The address opens on the press itself, so the list is checked before the release; the
        // release must not open it a second time.
        QCOMPARE(opened, opens ? QStringList{label->text()} : QStringList{});  // before the release
        QTest::mouseRelease(label, button);
        QCOMPARE(opened.size(), opens ? 1 : 0);
        QVERIFY(shown.isEmpty());
    }

    void webAddressShowsAPointingHand() {
        openFromMenu(Window::About);
        const QCursor cursor = child<QLabel>(aboutkrovel::loaded(), "Label3")->cursor();
        // Without the hand picture resource the label falls back to the standard pointing-hand
        // shape. With it, a bitmap cursor with hot spot (13, 5) is expected.
        if (QPixmap(":/pictures/hand.png").isNull()) {
            QCOMPARE(cursor.shape(), Qt::PointingHandCursor);
        } else {
            QCOMPARE(cursor.shape(), Qt::BitmapCursor);
            QCOMPARE(cursor.hotSpot(), QPoint(13, 5));
        }
    }

    // The first value is started without a test; the folder of the second only when its program is there.
    void systemInfoButton_data() {
        QTest::addColumn<QJsonObject>("keys");
        QTest::addColumn<bool>("programThere");
        QTest::addColumn<bool>("starts");
        QTest::addColumn<QString>("expectStarted");  // "" nothing; @ is the temporary folder

        // A path that does not exist; the first-key rows expect it to reach the starter unchanged.
        const QJsonObject absent = text("/no/such/monitor");
        const QJsonObject folder = text("@");
        // A value with bytes but no text. Its row expects nothing started, even though the second
        // key names a folder that holds the program.
        const QJsonObject noData{{"type", 1}, {"bytes", ""}};

        // With both keys present, the first key's value is the one that gets started.
        QTest::newRow("first value, started untested")
            << QJsonObject{{firstKey, QJsonObject{{"PATH", absent}}}, {secondKey, QJsonObject{{"MSINFO", folder}}}}
            << true << true << "/no/such/monitor";
        QTest::newRow("first value, cannot start")
            << QJsonObject{{firstKey, QJsonObject{{"PATH", absent}}}} << true << false << "/no/such/monitor";
        // With only the second key, the folder plus MSINFO32.EXE is started, and only when that
        // file exists in the folder.
        QTest::newRow("second value, program there")
            << QJsonObject{{secondKey, QJsonObject{{"MSINFO", folder}}}} << true << true << "@/MSINFO32.EXE";
        QTest::newRow("second value, program missing")
            << QJsonObject{{secondKey, QJsonObject{{"MSINFO", folder}}}} << false << true << "";
        QTest::newRow("neither") << QJsonObject{} << true << true << "";
        QTest::newRow("first value without data")
            << QJsonObject{{firstKey, QJsonObject{{"PATH", noData}}}, {secondKey, QJsonObject{{"MSINFO", folder}}}}
            << true << true << "";
    }
    void systemInfoButton() {
        QFETCH(QJsonObject, keys);
        QFETCH(bool, programThere);
        QFETCH(bool, starts);
        QFETCH(QString, expectStarted);
        seedRegistry(keys);
        // The program file is created empty or removed, depending on the row; its content never
        // matters because the starter hook only records the path.
        QFile program(dir.filePath("MSINFO32.EXE"));
        if (programThere) {
            QVERIFY(program.open(QIODevice::WriteOnly));
            program.close();
        } else {
            program.remove();
        }
        this->starts = starts;

        openFromMenu(Window::About);
        QTest::mouseClick(child<QPushButton>(aboutkrovel::loaded(), "cmdSysInfo"), Qt::LeftButton);

        // Expands @ the same way seedRegistry did, so "@/MSINFO32.EXE" becomes the MSINFO32.EXE
        // inside the temporary folder.
        expectStarted.replace("@", dir.path());
        QCOMPARE(started, expectStarted.isEmpty() ? QStringList{} : QStringList{expectStarted});
        // One message appears when nothing was started or the starter returned false. For example,
        // the "first value, cannot start" row hands over the path, gets false back, and shows the
        // unavailable text.
        const bool failed = expectStarted.isEmpty() || !starts;
        QCOMPARE(shown.size(), failed ? 1 : 0);
        if (failed) {
            QCOMPARE(shown[0].text, unavailable);
            QCOMPARE(shown[0].title, "radaz_iziver");
            QCOMPARE(shown[0].icon, platform::MessageIcon::None);
        }
        QVERIFY(aboutkrovel::loaded());  // the window stays open
    }

    // The registry's path is the program itself: blanks and a semicolon do not split it.
    void systemInfoPathIsOneProgram() {
        // The file name holds a blank and a semicolon. If the path were split on them, the start
        // would fail and a message would appear.
        const QString path = dir.filePath("system monitor;x");
        QFile program(path);
        QVERIFY(program.open(QIODevice::WriteOnly));
        program.write("#!/bin/sh\nexit 0\n");
        program.close();
        QVERIFY(program.setPermissions(QFile::ReadOwner | QFile::ExeOwner));
        seedRegistry(QJsonObject{{firstKey, QJsonObject{{"PATH", text(path)}}}});
        // Removes the capture hook so the platform's own starter runs the script, which needs the
        // owner execute bit set above.
        platform::setProgramStarter({});  // the real start

        openFromMenu(Window::About);
        aboutkrovel::loaded()->StartSysInfo();
        QVERIFY(shown.isEmpty());
    }

    void executeLink_data() {
        QTest::addColumn<bool>("opens");
        QTest::addColumn<QString>("message");
        QTest::newRow("opened") << true << "";
        QTest::newRow("failed") << false << "error Opening Link to https://x.example.org/a b\r\n\r\n2";
    }
    void executeLink() {
        QFETCH(bool, opens);
        QFETCH(QString, message);
        // during starts at Default and atMessage at Hourglass, so each check passes only if its
        // hook actually ran and read the pointer.
        platform::Pointer during = platform::Pointer::Default;
        platform::setAddressOpener([&](const QString& address) {
            opened.append(address);
            during = platform::applicationPointer();
            // A failed open reports code 2, which the expected message ends with after two line
            // breaks.
            return platform::ShellResult{opens, opens ? 0 : 2};
        });
        platform::Pointer atMessage = platform::Pointer::Hourglass;
        platform::setMessagePresenter([&](const platform::Message& m) {
            shown.append(m);
            atMessage = platform::applicationPointer();
        });

        // The address contains a blank and must reach the opener unchanged.
        krovel::ExecuteLink("https://x.example.org/a b");

        QCOMPARE(opened, QStringList{"https://x.example.org/a b"});
        // The pointer is an hourglass while the opener runs and back to default afterwards. When a
        // message is shown, the pointer is already default by then.
        QCOMPARE(during, platform::Pointer::Hourglass);
        QCOMPARE(platform::applicationPointer(), platform::Pointer::Default);
        QCOMPARE(shown.size(), message.isEmpty() ? 0 : 1);
        if (!message.isEmpty()) {
            QCOMPARE(shown[0].text, message);
            QCOMPARE(shown[0].title, "ExecuteLink");
            QCOMPARE(shown[0].icon, platform::MessageIcon::None);
            QCOMPARE(atMessage, platform::Pointer::Default);
        }
    }
};

// Generates main, which creates the application object these widget tests need before running
// every slot.
QTEST_MAIN(InfoWindowsTest)
#include "info_windows_test.moc"
