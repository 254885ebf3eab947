#include "button_faces.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <array>

#include "asset_writer.h"
#include "fonts.h"
#include "paint_kit.h"

namespace assetgen {
namespace {

// The lamp colour behind a button's plastic and the colour of its caption.
struct Lamp {
    QColor glow, edge, caption, captionRim;
};

const Lamp Yellow{QColor(0xFF, 0xF4, 0x9A), QColor(0xE0, 0x98, 0x00), QColor(0x20, 0x10, 0x00), QColor(255, 255, 220, 160)};
const Lamp Red{QColor(0xFF, 0x90, 0x80), QColor(0xB0, 0x08, 0x10), Qt::white, QColor(0x40, 0x00, 0x00)};
const Lamp Green{QColor(0xB0, 0xFF, 0x98), QColor(0x10, 0x88, 0x18), Qt::white, QColor(0x00, 0x30, 0x00)};
const Lamp Blue{QColor(0x9C, 0xE4, 0xFF), QColor(0x10, 0x4C, 0xC8), Qt::white, QColor(0x00, 0x10, 0x50)};

// The captions of a row of buttons share one text scale, so that the row
// reads evenly; a button of its own row fits each caption line on its own.
enum class Row { Lines, Bets, Own };

struct Face {
    const char* file;
    const char* caption;  // a '\n' splits it into two lines
    int width, height;
    const Lamp* lamp;
    Row row;
};

const std::array<Face, 13> Faces = {{
    {"play1", "PLAY 1", 90, 38, &Yellow, Row::Lines},   {"play5", "PLAY 5", 90, 38, &Yellow, Row::Lines},
    {"play10", "PLAY 10", 90, 38, &Yellow, Row::Lines}, {"play15", "PLAY 15", 90, 38, &Yellow, Row::Lines},
    {"play20", "PLAY 20", 90, 38, &Yellow, Row::Lines}, {"bet1", "BET 1", 90, 38, &Red, Row::Bets},
    {"bet2", "BET 2", 90, 38, &Red, Row::Bets},         {"bet3", "BET 3", 90, 38, &Red, Row::Bets},
    {"bet5", "BET 5", 90, 38, &Red, Row::Bets},         {"bet10", "BET 10", 90, 38, &Red, Row::Bets},
    {"bet20", "BET 20", 90, 38, &Red, Row::Bets},       {"coins", "COINS", 90, 38, &Green, Row::Own},
    {"double", "DOUBLE\nUP", 92, 79, &Blue, Row::Own},
}};

QFont captionFont() { return Fonts::sansBold(40); }

// The captions that share the scale of this line of the face's caption.
QStringList captionsScaledAlike(const Face& face, const QString& line) {
    if (face.row == Row::Own) return {line};
    QStringList captions;
    for (const Face& other : Faces)
        if (other.row == face.row) captions << QString::fromLatin1(other.caption);
    return captions;
}

QImage buttonFace(const Face& face) {
    const Lamp& lamp = *face.lamp;
    const QRectF all(0, 0, face.width, face.height);
    QImage img = blankPicture(face.width, face.height, QColor(0x10, 0x10, 0x14));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // the chrome bezel
    QLinearGradient chrome(all.topLeft(), all.bottomLeft());
    chrome.setColorAt(0.0, QColor(0xF0, 0xF0, 0xF4));
    chrome.setColorAt(0.5, QColor(0x80, 0x84, 0x90));
    chrome.setColorAt(1.0, QColor(0x30, 0x30, 0x38));
    p.setPen(QPen(Qt::black, 1.0));
    p.setBrush(chrome);
    p.drawRoundedRect(all.adjusted(0.5, 0.5, -0.5, -0.5), 7, 7);
    // the lit plastic: brightest in the middle where the lamp sits
    const QRectF plastic = all.adjusted(3, 3, -3, -3);
    QRadialGradient lit(plastic.center(), std::max(plastic.width(), plastic.height()) * 0.62);
    lit.setColorAt(0.0, lamp.glow);
    lit.setColorAt(0.55, mix(lamp.glow, lamp.edge, 0.55));
    lit.setColorAt(1.0, lamp.edge.darker(130));
    p.setPen(QPen(lamp.edge.darker(220), 1.0));
    p.setBrush(lit);
    p.drawRoundedRect(plastic, 5, 5);
    // gloss on the upper half
    QLinearGradient gloss(plastic.topLeft(), QPointF(plastic.left(), plastic.center().y()));
    gloss.setColorAt(0.0, QColor(255, 255, 255, 170));
    gloss.setColorAt(1.0, QColor(255, 255, 255, 20));
    p.setPen(Qt::NoPen);
    p.setBrush(gloss);
    p.drawRoundedRect(QRectF(plastic.left() + 3, plastic.top() + 1.5, plastic.width() - 6, plastic.height() * 0.42), 4, 4);
    // the caption, one or two lines
    const QStringList lines = QString::fromLatin1(face.caption).split(QLatin1Char('\n'));
    const double lineHeight = plastic.height() / lines.size();
    for (int i = 0; i < lines.size(); ++i) {
        const QPointF centre(plastic.center().x(), plastic.top() + lineHeight * (i + 0.5));
        const double capHeight = std::min(lineHeight * 0.5, 17.0);
        const QSizeF scale =
            squeezeForAll(captionsScaledAlike(face, lines[i]), captionFont(), plastic.width() - 10, capHeight);
        const QPainterPath text = scaledText(lines[i], captionFont(), centre, scale);
        p.setPen(QPen(lamp.captionRim, 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(text);
        p.setPen(Qt::NoPen);
        p.setBrush(lamp.caption);
        p.drawPath(text);
    }
    return img;
}

}  // namespace

void writeButtonFaces(const AssetWriter& out) {
    for (const Face& face : Faces)
        out.picture(buttonFace(face), QStringLiteral("pictures/%1.argb").arg(QLatin1String(face.file)));
}

}  // namespace assetgen
