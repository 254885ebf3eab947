#pragma once
// Placing the information windows and handing back to the main window.

class QWidget;

namespace krovel {

// Moves window to the top-left corner of the screen, keeping its size, when
// stateOf is in the normal state (neither minimised, maximised nor full
// screen); otherwise window stays where it is.
void placeAtTopLeftWhenNormal(QWidget& window, const QWidget& stateOf);

}  // namespace krovel
