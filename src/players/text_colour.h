#pragma once
// The text colour of a label or an option button.

#include <QColor>
#include <QPalette>
#include <QWidget>

namespace krovel {

// The red text of the slot buttons and of the speed label.
inline const QColor OptionsRed{255, 0, 0};

inline void setTextColour(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    widget->setPalette(palette);
}

}  // namespace krovel
