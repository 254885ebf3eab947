// Start-up: creates the main window and shows it; from then on the machine
// runs on events until the exit ends the program.

#include <QApplication>
#include <cstdio>

#include "machine/exit_status.h"
#include "machine/main_window.h"
#include "machine/signal_exit.h"
#include "machine/working_folder.h"
#include "platform/x_display.h"

int main(int argc, char* argv[]) {
    // Without a display Qt would abort: say so plainly and end, before any
    // player file is touched.
    if (const std::string problem = platform::missingDisplayMessage(argc, argv); !problem.empty()) {
        std::fputs(problem.c_str(), stderr);
        return krovel::ExitNotStarted;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("krovel"));
    if (!krovel::claimWorkingFolder()) return krovel::ExitNotStarted;  // another machine plays from this folder
    auto* window = new krovel::krovel;  // lives until the exit ends the program
    krovel::exitOnTerminationSignals(*window);
    window->Form_Load();
    return QApplication::exec();
}
