#pragma once
// The dollar twin of a meter: the Money display of the credit, the win or the
// last bet, in one normal face. A figure too long for the label in that face
// (a credit or a win in the millions) is shown in the largest smaller face that
// shows it in full, and the next figure that fits gets the normal face back.

#include <QLabel>

namespace krovel {

// The faces, in pixels: every figure of the last bet and every ordinary credit
// and win show in the normal face; the largest figures any meter holds fit
// their labels in the smallest.
constexpr const char* DollarFaceFamily = "DejaVu Sans Condensed";
constexpr int DollarFacePixels = 12;
constexpr int SmallestDollarFacePixels = 7;

class DollarMeter final : public QLabel {
public:
    explicit DollarMeter(QWidget* parent);

    // Shows `text` in the face that fits it. Hides QLabel::setText: the
    // meters are written through this type.
    void setText(const QString& text);

private:
    QFont m_normal;
};

}  // namespace krovel
