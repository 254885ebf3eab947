#pragma once
// The session's visits to the secondary windows.

namespace krovel {
class krovel;
}

namespace krovel::smoke {

class Session;

void driveOptions(Session& session, krovel& w);
void driveInfoWindows(Session& session, krovel& w);

}  // namespace krovel::smoke
