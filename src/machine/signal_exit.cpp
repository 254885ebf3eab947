#include "machine/signal_exit.h"

#include <QApplication>

#include "machine/main_window.h"
#include "platform/message_box.h"
#include "platform/termination_signals.h"

namespace krovel {

void exitOnTerminationSignals(krovel& window) {
    platform::installTerminationSignals([&window](int) {
        platform::setMessagesToStandardError(true);
        // A message box of an exit already under way stops waiting for its
        // click; the exit then goes on to its end.
        if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
        window.Form_QueryUnload();
    });
}

}  // namespace krovel
