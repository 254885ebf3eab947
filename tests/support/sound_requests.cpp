/*
 * Installs a hook on construction that appends each sound request to the list, and sets an empty
 * hook on destruction.
 */
#include "support/sound_requests.h"

namespace krovel::testing {

SoundRequests::SoundRequests() {
    platform::setSoundRequestHook([this](const platform::SoundRequest& request) { m_requests.push_back(request); });
}

SoundRequests::~SoundRequests() { platform::setSoundRequestHook({}); }

}  // namespace krovel::testing
