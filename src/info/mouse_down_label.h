#pragma once
// A label that reports a mouse button as soon as it is pressed on it,
// before it is released.

#include <QLabel>
#include <functional>

namespace krovel {

class MouseDownLabel : public QLabel {
public:
    using QLabel::QLabel;
    std::function<void(Qt::MouseButton button)> onMouseDown;

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

}  // namespace krovel
