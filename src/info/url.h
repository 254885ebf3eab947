#pragma once
// Opening a link with the desktop's handler, reporting a failure to the player.

#include <QString>

namespace krovel {

// Opens link (a web address or anything the desktop can open) with the
// hourglass showing; when that fails, says so in a message that names the
// link and the system's error number. Always returns normally.
void ExecuteLink(const QString& link);

}  // namespace krovel
