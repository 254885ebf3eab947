/*
 * Masks the state to minimised, maximised and full screen, so Qt::WindowActive alone still counts
 * as normal.
 */
#include "info/window_placement.h"

#include <QWidget>

namespace krovel {

void placeAtTopLeftWhenNormal(QWidget& window, const QWidget& stateOf) {
    const Qt::WindowStates notNormal = Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen;
    if (stateOf.windowState() & notNormal) return;
    window.move(0, 0);
}

}  // namespace krovel
