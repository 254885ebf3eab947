/*
 * Shows the hourglass while the link opens, and restores the default pointer before any error
 * message so the message does not appear under the hourglass.
 */
#include "info/url.h"

#include "platform/message_box.h"
#include "platform/mouse_pointer.h"
#include "platform/shell.h"

namespace krovel {

void ExecuteLink(const QString& link) {
    using platform::Pointer;
    platform::setApplicationPointer(Pointer::Hourglass);
    const platform::ShellResult result = platform::openAddress(link);
    if (!result.ok) {
        platform::setApplicationPointer(Pointer::Default);
        platform::showMessage(nullptr, "ExecuteLink",
                              "error Opening Link to " + link + "\r\n\r\n" + QString::number(result.errorCode));
    }
    platform::setApplicationPointer(Pointer::Default);
}

}  // namespace krovel
