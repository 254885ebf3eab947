/*
 * Calls onMouseDown, when set, before QLabel's own press handling runs.
 */
#include "info/mouse_down_label.h"

#include <QMouseEvent>

namespace krovel {

void MouseDownLabel::mousePressEvent(QMouseEvent* event) {
    if (onMouseDown) onMouseDown(event->button());
    QLabel::mousePressEvent(event);
}

}  // namespace krovel
