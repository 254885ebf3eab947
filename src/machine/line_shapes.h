#pragma once
// The layer on the window's surface that draws the pay-line segments
// (Lineflash) beneath the reel windows and the cell lamps.

#include <QWidget>
#include <array>

namespace krovel {

struct LineShape;

class LineShapes : public QWidget {
public:
    LineShapes(const std::array<LineShape, 7>& shapes, QWidget* parent);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    const std::array<LineShape, 7>& m_shapes;
};

}  // namespace krovel
