#pragma once
// The About window: the program's icon, title and description, the maker's
// web address, a button that starts the system-information program and OK.
// While it is open the main window is hidden; closing it (OK, Enter, Escape
// or the close box) destroys it and shows the main window again.

#include <QDialog>
#include <QPointer>
#include <stdexcept>

#include "platform/registry.h"

class QLabel;
class QPushButton;

namespace krovel {

class MouseDownLabel;

// A registry value that holds no data at all cannot be read as text.
struct RegistryValueError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class aboutkrovel : public QDialog {
public:
    static constexpr const char* WebAddress = "https://krovel.example.org/slots";
    static constexpr const char* Description =
        "This is as close as I can get to the machines found in the clubs and casinos around "
        "Australia. It will return on average 87.5% .";

    // Loads the window unless it is loaded, hides mainWindow, shows the
    // window modeless and places it with centreform.
    static aboutkrovel* open(QWidget& mainWindow);
    // The loaded window, or nullptr.
    static aboutkrovel* loaded();

    // Starts the system-information program that the registry names, or
    // tells the player that there is none.
    void StartSysInfo();

    // Reads one registry value as text into KeyVal; true when it was read.
    // Throws RegistryValueError for a value of size 0.
    static bool GetKeyValue(platform::RegistryRoot KeyRoot, const QString& KeyName,
                            const QString& SubKeyRef, QString& KeyVal);

    // Moves window to the top-left corner of the screen when the MAIN
    // window is in the normal state.
    void centreform(QWidget& window);

private:
    explicit aboutkrovel(QWidget& mainWindow);
    void Form_Load();
    void cmdSysInfo_Click();
    void Label3_MouseDown(Qt::MouseButton button);
    void setOuterHeight(int twips);

    QPointer<QWidget> m_mainWindow;
    QLabel* picIcon;
    QLabel* lblTitle;
    QLabel* lblDescription;
    QLabel* Label2;
    MouseDownLabel* Label3;
    QPushButton* cmdSysInfo;
    QPushButton* cmdOK;
};

}  // namespace krovel
