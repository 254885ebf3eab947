#pragma once
// Controls of the machine's windows.
//
// PictureButton: a command button whose face is a picture. press() runs its
// click as a mouse click would, and does nothing while it is disabled.
// setStyleSheetWhenShown: a hidden widget's style sheet, given when it is first shown.
// OptionButton: one of a group of option buttons: the buttons that share a
// parent widget, or a QButtonGroup where that parent also holds frames with
// option buttons of their own (Qt would count those in). setValue() selects
// it from code: the others of its group are cleared and its click runs, as
// with a mouse click; nothing happens while it is disabled. Selecting an
// option that is already selected runs its click again.

#include <QAbstractButton>
#include <QPixmap>
#include <QRadioButton>

namespace platform {

class PictureButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit PictureButton(QWidget* parent = nullptr);
    void setFace(const QPixmap& face);
    void press() { click(); }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QPixmap m_face;
};

// Gives `widget` the style sheet `sheet` when it is first shown. A sheet
// costs a parse and a polish; a widget hidden at start-up pays them when it
// is first needed rather than on the way to the window's first paint.
void setStyleSheetWhenShown(QWidget& widget, const QString& sheet);

class OptionButton : public QRadioButton {
    Q_OBJECT
public:
    explicit OptionButton(const QString& text, QWidget* parent = nullptr);
    // Selecting from code; false is ignored, as only a selection raises a click.
    void setValue(bool selected);
    bool value() const { return isChecked(); }
};

}  // namespace platform
