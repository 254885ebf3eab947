// Picture buttons and option groups pressed from code, message box texts,
// twips and the money display.

#include <QtTest>

#include "machine/credit.h"
#include "platform/controls.h"
#include "platform/message_box.h"
#include "platform/twips.h"

class PlatformControlsTest : public QObject {
    Q_OBJECT
private slots:
    // press runs a click from code: clicked fires while the button is enabled and not at all once
    // it is disabled.
    void pressRunsClickOnlyWhenEnabled() {
        platform::PictureButton button;
        int clicks = 0;
        connect(&button, &QAbstractButton::clicked, [&] { ++clicks; });
        button.press();
        QCOMPARE(clicks, 1);
        button.setEnabled(false);
        button.press();
        QCOMPARE(clicks, 1);
    }

    void optionValueSelectsClearsOthersAndClicks() {
        QWidget group;
        platform::OptionButton a(QStringLiteral("a"), &group), b(QStringLiteral("b"), &group);
        QStringList clicks;
        connect(&a, &QAbstractButton::clicked, [&] { clicks << "a"; });
        connect(&b, &QAbstractButton::clicked, [&] { clicks << "b"; });
        // Options with the same parent widget form one group: selecting b clears a. setValue(true)
        // on the selected b still emits clicked, and on the disabled a it neither selects nor
        // clicks, so b stays selected.
        a.setValue(true);
        b.setValue(true);
        QVERIFY(!a.value());
        QVERIFY(b.value());
        b.setValue(true);  // already selected: its click runs again
        a.setEnabled(false);
        a.setValue(true);  // disabled: nothing
        QCOMPARE(clicks, QStringList({"a", "b", "b"}));
        QVERIFY(b.value());
    }

    void messageTextLineBreaks_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        // A lone CR and a CR LF pair each become one LF, so "a\r\n\r\nb" keeps its blank line as
        // "a\n\nb"; text without CR is unchanged.
        QTest::newRow("lone CR") << "one\rtwo\rthree" << "one\ntwo\nthree";
        QTest::newRow("CR LF") << "a\r\n\r\nb" << "a\n\nb";
        QTest::newRow("plain") << "Nothing Entered" << "Nothing Entered";
    }
    void messageTextLineBreaks() {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QCOMPARE(platform::displayText(text), shown);
    }

    void presenterCapturesMessages() {
        QList<platform::Message> seen;
        // The presenter receives each message in place of a box; the text it is given keeps the CR
        // as passed, unlike displayText.
        platform::setMessagePresenter([&](const platform::Message& m) { seen << m; });
        platform::showMessage(nullptr, "T", "x\ry", platform::MessageIcon::Information);
        platform::setMessagePresenter({});
        QCOMPARE(seen.size(), 1);
        QCOMPARE(seen[0].title, QStringLiteral("T"));
        QCOMPARE(seen[0].text, QStringLiteral("x\ry"));
    }

    void twipsToPixels_data() {
        QTest::addColumn<int>("twips");
        QTest::addColumn<int>("pixels");
        // 1500 twips make 100 px, so 15 twips to a pixel: -45 gives -3 and 60 gives 4; -1508 / 15
        // is -100.53, which rounds to -101.
        QTest::newRow("cell") << 1500 << 100;
        QTest::newRow("start offset") << -45 << -3;
        QTest::newRow("ease step") << 60 << 4;
        QTest::newRow("half rounds away") << -1508 << -101;
        QTest::newRow("zero") << 0 << 0;
    }
    void twipsToPixels() {
        QFETCH(int, twips);
        QFETCH(int, pixels);
        QCOMPARE(platform::px(twips), pixels);
    }

    void moneyDisplay_data() {
        QTest::addColumn<qint64>("credits");
        QTest::addColumn<QString>("text");
        // Credits are cents: 1250 shows as "$ 12.5" with the trailing zero dropped, 100 as "$ 1",
        // 5 keeps its leading "0.05"; the minus sign follows "$ ", and both int32 limits are shown
        // in full.
        QTest::newRow("1250") << qint64(1250) << "$ 12.5";
        QTest::newRow("5") << qint64(5) << "$ 0.05";
        QTest::newRow("0") << qint64(0) << "$ 0";
        QTest::newRow("100") << qint64(100) << "$ 1";
        QTest::newRow("-5") << qint64(-5) << "$ -0.05";
        QTest::newRow("-1250") << qint64(-1250) << "$ -12.5";
        QTest::newRow("max") << qint64(2147483647) << "$ 21474836.47";
        QTest::newRow("min") << qint64(-2147483648LL) << "$ -21474836.48";
    }
    void moneyDisplay() {
        QFETCH(qint64, credits);
        QFETCH(QString, text);
        QCOMPARE(krovel::moneyText(credits), text);
    }

    void checkedAddRefusesOverflow() {
        // checkedAdd returns an empty optional when the int32 sum would overflow: 2147483627 + 20
        // is exactly the maximum and is returned, one more is refused, as is minimum - 1.
        QCOMPARE(krovel::checkedAdd(2147483627, 20).value(), 2147483647);
        QVERIFY(!krovel::checkedAdd(2147483628, 20).has_value());
        QVERIFY(!krovel::checkedAdd(-2147483647 - 1, -1).has_value());
        QCOMPARE(krovel::checkedAdd(-5, -5).value(), -10);
    }
};

QTEST_MAIN(PlatformControlsTest)
#include "platform_controls_test.moc"
