/*
 * Draws the picture button, defers a hidden widget's style sheet to its first show, and selects
 * option buttons from code through the ordinary click path.
 */
#include "platform/controls.h"

#include <QEvent>
#include <QPainter>
#include <utility>

namespace platform {

PictureButton::PictureButton(QWidget* parent) : QAbstractButton(parent) {
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
}

void PictureButton::setFace(const QPixmap& face) {
    m_face = face;
    update();
}

QSize PictureButton::sizeHint() const { return m_face.isNull() ? QSize(90, 38) : m_face.size(); }

void PictureButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect r = rect();
    if (m_face.isNull()) {
        p.fillRect(r, QColor(0x70, 0x10, 0x10));
        p.setPen(Qt::white);
        p.drawText(r, Qt::AlignCenter, text());
    } else {
        p.drawPixmap(r, m_face);
    }
    // The pressed and disabled shades are drawn over the face and stack, so a disabled button held
    // down is darker still.
    if (isDown()) p.fillRect(r, QColor(0, 0, 0, 90));
    if (!isEnabled()) p.fillRect(r, QColor(20, 20, 20, 150));
}

namespace {

class StyleSheetOnShow final : public QObject {
public:
    // Parented to the widget, so the helper is deleted with a widget that is never shown.
    StyleSheetOnShow(QWidget& widget, QString sheet) : QObject(&widget), m_sheet(std::move(sheet)) {
        widget.installEventFilter(this);
    }

protected:
    // Acts once: it unhooks itself on the first Show, applies the sheet, and is deleted later
    // rather than inside its own filter call; returning false lets the Show go on as usual.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            watched->removeEventFilter(this);
            static_cast<QWidget*>(watched)->setStyleSheet(m_sheet);
            deleteLater();
        }
        return false;
    }

private:
    QString m_sheet;
};

}  // namespace

void setStyleSheetWhenShown(QWidget& widget, const QString& sheet) {
    if (widget.isVisible())
        widget.setStyleSheet(sheet);
    else
        new StyleSheetOnShow(widget, sheet);
}

OptionButton::OptionButton(const QString& text, QWidget* parent) : QRadioButton(text, parent) {}

void OptionButton::setValue(bool selected) {
    if (selected) click();
}

}  // namespace platform
