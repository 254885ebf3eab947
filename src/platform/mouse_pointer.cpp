/*
 * Tracks the application pointer in one variable and mirrors it onto Qt's override-cursor stack.
 */
#include "platform/mouse_pointer.h"

#include <QApplication>
#include <QCursor>

namespace platform {

namespace {
Pointer current = Pointer::Default;
}

void setApplicationPointer(Pointer pointer) {
    // Override cursors stack, so this guard keeps at most one pushed and restores only what was
    // pushed.
    if (pointer == current) return;
    current = pointer;
    if (pointer == Pointer::Hourglass)
        QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    else
        QApplication::restoreOverrideCursor();
}

Pointer applicationPointer() { return current; }

}  // namespace platform
