#pragma once
// The pay-table window: the pay schedule as one picture and a button that
// closes it. While it is open the main window is hidden; closing it, by the
// button or by the close box, destroys it and shows the main window again.

#include <QPointer>
#include <QWidget>

class QLabel;
class QPushButton;

namespace krovel {

class krovelpays : public QWidget {
public:
    // Hides mainWindow, loads the window unless it is loaded, shows it
    // modeless and places it with CenterForm.
    static krovelpays* open(QWidget& mainWindow);
    // The loaded window, or nullptr.
    static krovelpays* loaded();

    // Moves window to the top-left corner of the screen when it is in the normal state.
    void CenterForm(QWidget& window);

protected:
    void closeEvent(QCloseEvent* event) override;  // the close box, and the button's close

private:
    explicit krovelpays(QWidget& mainWindow);
    void btnunloadpays_Click();

    QPointer<QWidget> m_mainWindow;
    QLabel* Image1;
    QPushButton* btnunloadpays;
};

}  // namespace krovel
