// Start-up: creates the main window and shows it; from then on the machine
// runs on events until the exit ends the program.

#include <QApplication>

#include "machine/main_window.h"
#include "machine/signal_exit.h"
#include "machine/working_folder.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("krovel"));
    if (!krovel::claimWorkingFolder()) return 1;  // another machine plays from this folder
    auto* window = new krovel::krovel;  // lives until the exit ends the program
    krovel::exitOnTerminationSignals(*window);
    window->Form_Load();
    return QApplication::exec();
}
