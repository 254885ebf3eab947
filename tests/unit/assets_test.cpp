// The built-in pictures and sounds: sizes and formats, the WAVE headers, the
// strip pictures against the symbol pictures, the gamble wheel under its balls,
// and symbols that a player can tell apart.

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QtEndian>
#include <QtTest>
#include <array>
#include <cmath>

#include "assets/ball_boxes.h"
#include "assets/screen_pictures.h"
#include "assets/symbol_pictures.h"
#include "machine/engine/core/reel_strips.h"
#include "platform/twips.h"
#include "presentation/line_drawing.h"

namespace {

using krovel::StripPosition;
using krovel::Symbol;

// Fills the pattern's %1 with n padded to two digits by zeros, so
// numbered(":/pictures/ball%1.argb", 7) gives ":/pictures/ball07.argb".
QString numbered(const char* pattern, int n) { return QString::fromLatin1(pattern).arg(n, 2, 10, QLatin1Char('0')); }

// A picture from the resources, screen picture or image file, as RGB32.
QImage picture(const QString& path) {
    // Paths ending in .argb go through screenPicture, and all others through QImage's own loaders;
    // converting to RGB32 puts both kinds in one format, so pixel reads and == compare like with
    // like.
    const QImage img = path.endsWith(QLatin1String(".argb")) ? krovel::screenPicture(path) : QImage(path);
    return img.convertToFormat(QImage::Format_RGB32);
}

// Mean difference per colour channel, 0..255.
double meanDistance(const QImage& a, const QImage& b) {
    // Reads b at a's coordinates, so both should be the same size. Each pixel adds its three
    // channel differences, and the sum is divided by three times a's pixel count. For example,
    // every pixel off by 30 in red alone gives 30 / 3 = 10.
    double sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
    return sum / (3.0 * a.width() * a.height());
}

// Every symbol picture: the twelve symbols and the dove-marked positions of the strips.
QList<StripPosition> allSymbolPictures() {
    QList<StripPosition> all;
    // First comes one plain picture per symbol index, 0 to SymbolCount - 1, none of them
    // dove-marked.
    for (int s = 0; s < krovel::SymbolCount; ++s) all.append({static_cast<Symbol>(s), false});
    for (int reel = 1; reel <= krovel::ReelCount; ++reel)
        for (int slot = 0; slot < krovel::StripSlotCount; ++slot) {
            const StripPosition p = krovel::stripSlot(reel, slot);
            // A dove-marked slot is added only if no dove-marked entry of its symbol is listed
            // yet, so each dove picture appears once, in the reel and slot order of its first use.
            if (p.dove && std::none_of(all.begin(), all.end(), [&](const StripPosition& q) {
                    return q.symbol == p.symbol && q.dove;
                }))
                all.append(p);
        }
    return all;
}

// Little-endian reads at a byte offset, the byte order of RIFF headers; the caller keeps the
// offset inside the data.
quint16 u16(const QByteArray& b, int at) { return qFromLittleEndian<quint16>(b.constData() + at); }
quint32 u32(const QByteArray& b, int at) { return qFromLittleEndian<quint32>(b.constData() + at); }

}  // namespace

class AssetsTest : public QObject {
    Q_OBJECT

private slots:
    void pictureSizeAndFormat_data();
    void pictureSizeAndFormat();
    void waveHeader_data();
    void waveHeader();
    void stripSlotsShowTheirSymbols_data();
    void stripSlotsShowTheirSymbols();
    void ballSitsOnItsPieceOfWheel_data();
    void ballSitsOnItsPieceOfWheel();
    void lineTabsInTheLineColourThenGrey_data();
    void lineTabsInTheLineColourThenGrey();
    void symbolsLookDifferent_data();
    void symbolsLookDifferent();
};

void AssetsTest::pictureSizeAndFormat_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QByteArray>("format");
    auto add = [](const QString& path, QSize size, const char* format = "png") {
        QTest::newRow(qPrintable(path)) << path << size << QByteArray(format);
    };
    // Screen pictures: the window shows them from its first paint.
    for (int r = 1; r <= 5; ++r) add(QStringLiteral(":/pictures/reel%1.argb").arg(r), {100, 2899}, "argb");
    for (int i = 1; i <= 15; ++i) add(numbered(":/pictures/imagelist1/%1.argb", i), {100, 100}, "argb");
    for (int i = 1; i <= 29; ++i) add(numbered(":/pictures/imagelist2/%1.argb", i), {100, 100}, "argb");
    for (int i = 1; i <= 40; ++i) add(numbered(":/pictures/linepics/%1.argb", i), {30, 30}, "argb");
    // Ball 12 is 25 by 24; every other ball is 25 by 25.
    for (int i = 1; i <= 16; ++i) add(numbered(":/pictures/ball%1.argb", i), {25, i == 12 ? 24 : 25}, "argb");
    for (int n : {1, 5, 10, 15, 20}) add(QStringLiteral(":/pictures/play%1.argb").arg(n), {90, 38}, "argb");
    for (int n : {1, 2, 3, 5, 10, 20}) add(QStringLiteral(":/pictures/bet%1.argb").arg(n), {90, 38}, "argb");
    add(QStringLiteral(":/pictures/coins.argb"), {90, 38}, "argb");
    add(QStringLiteral(":/pictures/double.argb"), {92, 79}, "argb");
    add(QStringLiteral(":/pictures/background.argb"), {645, 476}, "argb");
    add(QStringLiteral(":/pictures/wheel.argb"), {240, 310}, "argb");
    add(QStringLiteral(":/pictures/paytable.jpg"), {563, 425}, "jpeg");
    add(QStringLiteral(":/pictures/icon.png"), {64, 64});
    add(QStringLiteral(":/pictures/hand.png"), {32, 32});
    // Every plain and dove-marked symbol picture, each 100 by 100.
    for (const StripPosition& p : allSymbolPictures()) add(QStringLiteral(":/") + krovel::symbolPictureName(p), {100, 100});
}

void AssetsTest::pictureSizeAndFormat() {
    QFETCH(QString, path);
    QFETCH(QSize, size);
    QFETCH(QByteArray, format);
    // "argb" is this test's own tag for screen pictures, so QImageReader is not asked about them.
    if (format == "argb") {
        // Opaque, in the layout the screen takes, and read in place: nothing to decode.
        const QImage img = krovel::screenPicture(path);
        QVERIFY(!img.isNull());
        QCOMPARE(img.size(), size);
        QCOMPARE(img.format(), QImage::Format_RGB32);
        // The pixels must start right after the header inside the resource itself, which shows
        // that the image wraps the resource bytes instead of holding a copy.
        QCOMPARE(img.constBits(), QResource(path).data() + sizeof(krovel::ScreenPictureHeader));
        return;
    }
    QImageReader reader(path);
    // For the other pictures the reader's detected format must match, for example jpeg for
    // paytable.jpg.
    QCOMPARE(reader.format(), format);
    const QImage img = reader.read();
    QVERIFY2(!img.isNull(), qPrintable(reader.errorString()));
    QCOMPARE(img.size(), size);
}

void AssetsTest::waveHeader_data() {
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("fileBytes");
    QTest::addColumn<int>("rate");
    QTest::addColumn<int>("channels");
    QTest::addColumn<int>("bits");
    QTest::addColumn<double>("seconds");
    struct Row {
        int id, bytes, rate, channels, bits;
        double seconds;
    };
    // wav106 is listed as 5.28 s, yet its size at 22050 Hz holds 5.36 s;
    // the size wins and the sound is silent after 5.28 s.
    constexpr std::array<Row, 14> rows = {{
        {101, 6384, 11025, 1, 8, 0.57},    {102, 15416, 11025, 1, 8, 1.39},  {103, 76792, 22050, 1, 8, 3.48},
        {104, 78500, 44100, 1, 8, 1.78},   {105, 107956, 44100, 1, 8, 2.45}, {106, 118320, 22050, 1, 8, 5.28},
        {107, 146316, 44100, 1, 8, 3.32},  {108, 172200, 44100, 1, 8, 3.90}, {109, 185816, 44100, 1, 8, 4.21},
        {111, 351444, 44100, 1, 8, 7.97},  {112, 14192, 11025, 1, 8, 1.28},  {113, 5668, 11025, 1, 8, 0.51},
        {114, 49540, 44100, 2, 16, 0.28},  {116, 749900, 44100, 1, 8, 17.00},
    }};
    for (const Row& r : rows)
        QTest::newRow(qPrintable(QString::number(r.id))) << r.id << r.bytes << r.rate << r.channels << r.bits << r.seconds;
}

void AssetsTest::waveHeader() {
    QFETCH(int, id);
    QFETCH(int, fileBytes);
    QFETCH(int, rate);
    QFETCH(int, channels);
    QFETCH(int, bits);
    QFETCH(double, seconds);
    QFile file(QStringLiteral(":/RESOURCE_ID_%1").arg(id));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray w = file.readAll();
    QCOMPARE(w.size(), fileBytes);
    // The checks below expect the plain 44-byte layout: RIFF with size file - 8, a 16-byte PCM fmt
    // chunk, then the data chunk at byte 36 holding everything after byte 44.
    QCOMPARE(w.mid(0, 4), QByteArray("RIFF"));
    QCOMPARE(u32(w, 4), quint32(fileBytes - 8));
    QCOMPARE(w.mid(8, 8), QByteArray("WAVEfmt "));
    QCOMPARE(u32(w, 16), 16u);
    QCOMPARE(u16(w, 20), quint16(1));  // PCM
    QCOMPARE(int(u16(w, 22)), channels);
    QCOMPARE(int(u32(w, 24)), rate);
    // Bytes per frame: 1 for mono 8-bit, 4 for wav114's stereo 16-bit; the byte rate must be the
    // rate times this.
    const int blockAlign = channels * bits / 8;
    QCOMPARE(int(u32(w, 28)), rate * blockAlign);
    QCOMPARE(int(u16(w, 32)), blockAlign);
    QCOMPARE(int(u16(w, 34)), bits);
    QCOMPARE(w.mid(36, 4), QByteArray("data"));
    QCOMPARE(int(u32(w, 40)), fileBytes - 44);
    // For example, wav101 holds (6384 - 44) / 11025 = 0.575 s, within 0.1 of its listed 0.57;
    // wav106 gives 5.36 against 5.28, still inside the margin.
    const double length = double(fileBytes - 44) / (rate * blockAlign);
    QVERIFY2(std::abs(length - seconds) < 0.1, qPrintable(QString::number(length)));

    // Each sound is audible, and starts and ends on silence so that nothing
    // clicks when it starts, ends, is cut off or loops.
    const int frames = (fileBytes - 44) / blockAlign;
    auto sample = [&](int frame, int channel) {
        // A sample's byte offset: past the header, then its frame, then its channel's place inside
        // the frame.
        const int at = 44 + frame * blockAlign + channel * bits / 8;
        // 8-bit samples are unsigned around 128 and are scaled to the 16-bit range, so byte 128
        // gives 0, byte 255 gives 32512 and byte 0 gives -32768; 16-bit samples are signed as
        // stored.
        return bits == 8 ? (quint8(w[at]) - 128) * 256 : int(qint16(u16(w, at)));
    };
    int loudest = 0;
    for (int f = 0; f < frames; ++f)
        for (int c = 0; c < channels; ++c) loudest = std::max(loudest, std::abs(sample(f, c)));
    // Audible means some sample exceeds a third of full scale, which is 32768 / 3 = 10922 in
    // integers.
    QVERIFY2(loudest > 32768 / 3, qPrintable(QString::number(loudest)));
    for (int c = 0; c < channels; ++c) {
        // The first frame may sit up to 256 from zero, one 8-bit step, while the last must be
        // exactly zero, which is byte 128 in an 8-bit file.
        QVERIFY(std::abs(sample(0, c)) <= 256);
        QCOMPARE(sample(frames - 1, c), 0);
    }
}

void AssetsTest::stripSlotsShowTheirSymbols_data() {
    QTest::addColumn<int>("reel");
    for (int reel = 1; reel <= krovel::ReelCount; ++reel) QTest::newRow(qPrintable(QString::number(reel))) << reel;
}

void AssetsTest::stripSlotsShowTheirSymbols() {
    QFETCH(int, reel);
    // Slot n of the strip is the 100-pixel band that starts at y = 100 * n.
    const QImage strip = picture(QStringLiteral(":/pictures/reel%1.argb").arg(reel));
    for (int slot = 0; slot < krovel::StripSlotCount; ++slot) {
        const StripPosition p = krovel::stripSlot(reel, slot);
        const QImage symbol = picture(QStringLiteral(":/") + krovel::symbolPictureName(p));
        // The strip is 2899 high, so slot 28 starts at 2800 and has 99 rows, and only the symbol's
        // top 99 rows are compared.
        const int rows = std::min(100, strip.height() - slot * 100);  // slot 28 is 99 px high
        // The band must equal the symbol's picture pixel for pixel.
        QVERIFY2(strip.copy(0, slot * 100, 100, rows) == symbol.copy(0, 0, 100, rows),
                 qPrintable(QStringLiteral("slot %1 does not show %2").arg(slot).arg(krovel::symbolPictureName(p))));
    }
}

void AssetsTest::ballSitsOnItsPieceOfWheel_data() {
    QTest::addColumn<int>("position");
    for (int k = 1; k <= krovel::BallPositionCount; ++k) QTest::newRow(qPrintable(QString::number(k))) << k;
}

void AssetsTest::ballSitsOnItsPieceOfWheel() {
    QFETCH(int, position);
    const QImage wheel = picture(QStringLiteral(":/pictures/wheel.argb"));
    const QImage ball = picture(numbered(":/pictures/ball%1.argb", position));
    // Positions run from 1 but BallBoxes from 0; rectTwips turns the box into the pixel rectangle
    // on the wheel that the ball picture must fill.
    const krovel::BallBox& b = krovel::BallBoxes[position - 1];
    const QRect box = platform::rectTwips(b.left, b.top, b.width, b.height);
    QCOMPARE(ball.size(), box.size());
    // the ball picture is the wheel behind it, with the ball drawn over it
    for (const QPoint corner : {QPoint(0, 0), QPoint(box.width() - 1, 0), QPoint(0, box.height() - 1),
                                QPoint(box.width() - 1, box.height() - 1)})
        QCOMPARE(ball.pixel(corner), wheel.pixel(box.topLeft() + corner));
    const QRgb centre = ball.pixel(box.width() / 2, box.height() / 2);
    QVERIFY2(qRed(centre) > 200 && qGreen(centre) > 80 && qBlue(centre) < 120, "the ball is orange");
    // Odd positions are only checked for their corners and the ball's colour.
    if (position % 2) return;
    // an even position lies mid-sector: black for 2, 6, 10, 14; red for 4, 8, 12, 16
    const QRgb under = wheel.pixel(box.center());
    // position % 4 == 2 selects 2, 6, 10 and 14, and the wheel pixel at the box's centre is the
    // one read.
    if (position % 4 == 2)
        QVERIFY2(qRed(under) < 90 && qGreen(under) < 90 && qBlue(under) < 90, "black under the ball");
    else
        QVERIFY2(qRed(under) > 150 && qGreen(under) < 90 && qBlue(under) < 90, "red under the ball");
}

void AssetsTest::lineTabsInTheLineColourThenGrey_data() {
    QTest::addColumn<int>("line");
    for (int line = 1; line <= 20; ++line) QTest::newRow(qPrintable(QString::number(line))) << line;
}

void AssetsTest::lineTabsInTheLineColourThenGrey() {
    QFETCH(int, line);
    const QImage lit = picture(numbered(":/pictures/linepics/%1.argb", line));
    const QImage grey = picture(numbered(":/pictures/linepics/%1.argb", line + 20));
    const QColor colour = QColor::fromRgb(krovel::LineDrawings[line - 1].colour);
    // the face across the middle row carries the line's own colour
    int matching = 0;
    // A middle-row pixel matches when its summed channel difference from the line colour is below
    // 24; at least 3 of the row's pixels must match.
    for (int x = 0; x < lit.width(); ++x) {
        const QColor c = lit.pixelColor(x, lit.height() / 2);
        matching += std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green()) +
                        std::abs(c.blue() - colour.blue()) < 24;
    }
    QVERIFY2(matching >= 3, qPrintable(QString::number(matching)));
    // Grey means that every pixel's red, green and blue lie within 2 of each other.
    for (int y = 0; y < grey.height(); ++y)
        for (int x = 0; x < grey.width(); ++x) {
            const QColor c = grey.pixelColor(x, y);
            QVERIFY(std::abs(c.red() - c.green()) <= 2 && std::abs(c.green() - c.blue()) <= 2);
        }
    // The grey form must still differ from the lit one, so a copy of the grey tab under the lit
    // name fails.
    QVERIFY(lit != grey);
}

void AssetsTest::symbolsLookDifferent_data() {
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<double>("atLeast");
    const QList<StripPosition> all = allSymbolPictures();
    // Every unordered pair comes once, with j always after i, so n pictures give n(n - 1)/2 rows.
    for (int i = 0; i < all.size(); ++i)
        for (int j = i + 1; j < all.size(); ++j) {
            const QString a = krovel::symbolPictureName(all[i]), b = krovel::symbolPictureName(all[j]);
            // a dove-marked symbol differs from its plain picture by the mark alone
            const bool sameSymbol = all[i].symbol == all[j].symbol;
            // Pairs of one symbol need a mean distance of 8, and pairs of different symbols 25, on
            // the 0 to 255 scale of meanDistance.
            QTest::newRow(qPrintable(a + QLatin1String(" vs ") + b)) << a << b << (sameSymbol ? 8.0 : 25.0);
        }
}

void AssetsTest::symbolsLookDifferent() {
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(double, atLeast);
    // The first picture sets the compared area; all symbol pictures are 100 by 100, so the whole
    // of each is compared.
    const double d = meanDistance(picture(QStringLiteral(":/") + first), picture(QStringLiteral(":/") + second));
    QVERIFY2(d >= atLeast, qPrintable(QString::number(d)));
}

QTEST_MAIN(AssetsTest)
#include "assets_test.moc"
