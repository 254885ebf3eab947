// Every meter of the main window and every statistic of the options window shows
// the largest and the smallest value it can hold in full, inside its own label and
// its own place. Grabs of both windows at those values are kept in
// meter-screenshots/ beside the test executable, to be looked at.

#include <QDir>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <limits>
#include <memory>

#include "machine/credit.h"
#include "machine/dollar_meter.h"
#include "machine/meter_panel.h"
#include "options_helpers.h"
#include "platform/twips.h"

using namespace krovel::testing;
using krovel::frmkroveloptions;

Q_DECLARE_METATYPE(PlayerRecord)

namespace {

constexpr std::int32_t Most = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t Least = std::numeric_limits<std::int32_t>::min();

void saveShot(QWidget& window, const QString& name) {
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/meter-screenshots");
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(window.grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png")));
}

int advance(const QLabel* label) { return QFontMetrics(label->font()).horizontalAdvance(label->text()); }

// The whole text within the label's contents, and the label within its window.
void verifyFits(const QLabel* label) {
    const QString what = QStringLiteral("%1 \"%2\": %3 px in %4 px")
                             .arg(label->objectName(), label->text())
                             .arg(advance(label))
                             .arg(label->contentsRect().width());
    QVERIFY2(advance(label) <= label->contentsRect().width(), qPrintable(what));
    const QRect inWindow(label->mapTo(label->window(), QPoint(0, 0)), label->size());
    QVERIFY2(label->window()->rect().contains(inWindow), qPrintable(what));
}

}  // namespace

class MeterExtremesTest : public QObject {
    Q_OBJECT

    std::unique_ptr<MachineFixture> f;

    // A meter's text, fitting its label and, as far as it is drawn, its box of the meter panel.
    void verifyMeter(QLabel* meter, const QString& text, int box) {
        meter->setObjectName(QStringLiteral("%1 meter").arg(QLatin1String(krovel::MeterBoxes[box].caption)));
        QCOMPARE(meter->text(), text);
        verifyFits(meter);
        const QRect r = meter->geometry();
        const int textLeft = meter->alignment() & Qt::AlignRight ? r.right() + 1 - advance(meter) : r.left();
        const int boxLeft = platform::px(krovel::MeterBoxes[box].left), boxRight = platform::px(krovel::MeterBoxes[box].right);
        QVERIFY2(textLeft > boxLeft && textLeft + advance(meter) < boxRight,
                 qPrintable(QStringLiteral("\"%1\" drawn over %2..%3 px, box %4..%5 px")
                                .arg(text).arg(textLeft).arg(textLeft + advance(meter)).arg(boxLeft).arg(boxRight)));
        QVERIFY(r.bottom() < platform::px(krovel::MeterPanelBottom));
    }

private slots:
    void initTestCase() { qunsetenv("DISPLAY"); }
    void init() { f = std::make_unique<MachineFixture>(); }
    void cleanup() { f.reset(); }

    // The credit can hold any signed 32-bit value (a player file holds any); the win
    // and the last bet are never negative.
    void mainMeters_data() {
        QTest::addColumn<qint32>("credit");
        QTest::addColumn<qint32>("win");
        QTest::addColumn<QString>("creditDollars");
        QTest::addColumn<qint32>("lastBet");  // 1 to 400: 1 to 20 lines, 1 to 20 a line
        QTest::newRow("largest") << Most << Most << "$ 21474836.47" << 400;
        QTest::newRow("smallest") << Least << 0 << "$ -21474836.48" << 1;
    }
    void mainMeters() {
        QFETCH(qint32, credit);
        QFETCH(qint32, win);
        QFETCH(QString, creditDollars);
        QFETCH(qint32, lastBet);
        writeSlot(1, playerRecord("ann", 1, 1, 1, credit, 0));
        f->start();
        krovel::krovel& w = f->window();
        w.LABWIN->setText(krovel::creditDigits(win));
        w.lblwin->setText(krovel::moneyText(win));
        w.LABLAST->setText(krovel::creditDigits(lastBet));
        w.lbllast->setText(krovel::moneyText(lastBet));
        saveShot(w, QStringLiteral("main-") + QTest::currentDataTag());

        verifyMeter(w.PANELBANK, QString::number(credit), 0);
        verifyMeter(w.Lblcredit, creditDollars, 0);
        verifyMeter(w.LABWIN, QString::number(win), 1);
        verifyMeter(w.lblwin, krovel::moneyText(win), 1);
        verifyMeter(w.LABLAST, QString::number(lastBet), 2);
        verifyMeter(w.lbllast, krovel::moneyText(lastBet), 2);
        w.LABWIN->setText(QStringLiteral("Good Luck"));
        verifyMeter(w.LABWIN, QStringLiteral("Good Luck"), 1);
    }

    // Ordinary figures, as a game leaves them: the three dollar twins in the one
    // normal face, the meters at their laid-out places, the last bet and the dollar
    // twins at their laid-out sizes too. Every last bet the buttons can make fits.
    void ordinaryValuesInTheNormalFace_data() {
        QTest::addColumn<qint32>("credit");
        QTest::addColumn<qint32>("win");
        QTest::newRow("a fresh player") << 0 << 0;
        QTest::newRow("coins and a small win") << 20 << 5;
        QTest::newRow("a feature") << 4999 << 1250;
        QTest::newRow("Quick Credit's limit, a big win") << 50000 << 99999;
        QTest::newRow("a credit of a thousand dollars") << 123456 << 300;
    }
    void ordinaryValuesInTheNormalFace() {
        QFETCH(qint32, credit);
        QFETCH(qint32, win);
        writeSlot(1, playerRecord("ann", 1, 1, 1, credit, 0));
        f->start();
        krovel::krovel& w = f->window();
        // A figure in a smaller face before does not keep it.
        w.lblwin->setText(krovel::moneyText(Most));
        w.lbllast->setText(QStringLiteral("$ 21474836.47"));
        w.LABWIN->setText(krovel::creditDigits(win));
        w.lblwin->setText(krovel::moneyText(win));

        const int normal = QFontInfo(w.Lblcredit->font()).pixelSize();
        QCOMPARE(normal, krovel::DollarFacePixels);
        const std::array<int, 5> lines = {1, 5, 10, 15, 20};
        const std::array<int, 6> bets = {1, 2, 3, 5, 10, 20};
        for (int n : lines)
            for (int b : bets) {
                w.LABLAST->setText(krovel::creditDigits(n * b));
                w.lbllast->setText(krovel::moneyText(n * b));
                verifyMeter(w.LABLAST, QString::number(n * b), 2);
                verifyMeter(w.lbllast, krovel::moneyText(n * b), 2);
                QCOMPARE(QFontInfo(w.lbllast->font()).pixelSize(), normal);
            }
        w.LABLAST->setText(QStringLiteral("20"));
        w.lbllast->setText(krovel::moneyText(20));
        saveShot(w, QStringLiteral("main-ordinary-") + QString::fromLatin1(QTest::currentDataTag()).replace(' ', '-'));

        verifyMeter(w.PANELBANK, QString::number(credit), 0);
        verifyMeter(w.Lblcredit, krovel::moneyText(credit), 0);
        verifyMeter(w.LABWIN, QString::number(win), 1);
        verifyMeter(w.lblwin, krovel::moneyText(win), 1);
        for (const QLabel* twin : {w.Lblcredit, w.lblwin, w.lbllast}) {
            QCOMPARE(twin->font().family(), w.Lblcredit->font().family());
            QCOMPARE(QFontInfo(twin->font()).pixelSize(), normal);
        }
        // Left, top, width, height in twips; the credit and the win meters are wider
        // than their boxes in the layout, to hold any figure.
        const std::array<std::pair<QLabel*, std::array<int, 4>>, 6> laidOut = {{
            {w.PANELBANK, {795, 195, -1, 405}},
            {w.LABWIN, {3495, 195, -1, 405}},
            {w.LABLAST, {5200, 200, 1080, 330}},
            {w.lbllast, {6720, 0, 735, 255}},
            {w.lblwin, {4080, 0, 855, 255}},
            {w.Lblcredit, {2040, 0, 1095, 255}},
        }};
        for (const auto& [label, twips] : laidOut) {
            const QRect r = label->geometry();
            const QRect expected = platform::rectTwips(twips[0], twips[1], twips[2] < 0 ? 0 : twips[2], twips[3]);
            QCOMPARE(r.topLeft(), expected.topLeft());
            QCOMPARE(r.height(), expected.height());
            if (twips[2] >= 0) QCOMPARE(r.width(), expected.width());
        }
    }

    // Games, wagered, won, credit, invested; Winning/Losing is credit less invested in
    // 64 bits, Returned is won / wagered in percent.
    void statistics_data() {
        QTest::addColumn<PlayerRecord>("record");
        QTest::addColumn<QString>("winningLosing");
        QTest::addColumn<QString>("returned");
        QTest::newRow("largest") << playerRecord("ann", Most, Most, Most, Most, Least) << "4294967295" << "100";
        QTest::newRow("smallest") << playerRecord("ann", Least, Least, Least, Least, Most) << "-4294967295" << "100";
        QTest::newRow("largest return") << playerRecord("ann", Most, 1, Most, 0, 0) << "0" << "214748364700";
        QTest::newRow("smallest return") << playerRecord("ann", Most, 1, Least, 0, 0) << "0" << "-214748364800";
    }
    void statistics() {
        QFETCH(PlayerRecord, record);
        QFETCH(QString, winningLosing);
        QFETCH(QString, returned);
        writeSlot(1, record);
        frmkroveloptions* o = startAndOpen(*f);
        saveShot(*o, QStringLiteral("options-") + QString::fromLatin1(QTest::currentDataTag()).replace(' ', '-'));

        const std::array<std::pair<QLabel*, QString>, 6> figures = {{
            {o->lblgames, QString::number(record.gamesPlayed)},
            {o->lblwager, QString::number(record.totalWagered)},
            {o->lbltotalwon, QString::number(record.totalWon)},
            {o->lblwinlose, winningLosing},
            {o->lblreturned, returned},
            {o->lblinvested, QString::number(record.totalInvested)},
        }};
        // Right of the column stand the win-counter and reel-speed frames.
        const int rightHalf = o->Framecounter->geometry().left();
        QCOMPARE(o->Framespeed->geometry().left(), rightHalf);
        for (const auto& [label, figure] : figures) {
            QVERIFY2(label->text().endsWith(QLatin1Char(' ') + figure), qPrintable(label->text()));
            verifyFits(label);
            QVERIFY(label->geometry().right() < rightHalf);
            QCOMPARE(QFontInfo(label->font()).pixelSize(), QFontInfo(o->lblgames->font()).pixelSize());
        }
    }

    // Ordinary figures keep the window's face; after a player whose figures needed a
    // smaller one, the next player's get it back.
    void ordinaryStatisticsKeepTheWindowFace() {
        writeSlot(1, playerRecord("ann", Most, 1, Least, 0, 0));
        writeSlot(2, playerRecord("bob", 120, 2400, 2100, 4700, 5000));
        frmkroveloptions* o = startAndOpen(*f);
        QVERIFY(QFontInfo(o->lblreturned->font()).pixelSize() < QFontInfo(o->font()).pixelSize());
        o->machine[2]->click();
        QCOMPARE(o->lblreturned->text(), QStringLiteral("Returned To Player     % 87"));
        for (QLabel* label : {o->lblgames, o->lblwager, o->lbltotalwon, o->lblwinlose, o->lblreturned, o->lblinvested})
            QCOMPARE(QFontInfo(label->font()).pixelSize(), QFontInfo(o->font()).pixelSize());
    }
};

QTEST_MAIN(MeterExtremesTest)
#include "meter_extremes_test.moc"
