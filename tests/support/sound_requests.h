#pragma once
// The sound requests a test makes the machine ask for, recorded in order:
// the recorder installs the sound request hook while it lives.

#include <vector>

#include "platform/sound.h"

namespace krovel::testing {

class SoundRequests {
public:
    SoundRequests();
    ~SoundRequests();
    SoundRequests(const SoundRequests&) = delete;
    SoundRequests& operator=(const SoundRequests&) = delete;

    // Every PlayWave and StopSound since the recorder was made or last cleared.
    const std::vector<platform::SoundRequest>& requests() const { return m_requests; }
    void clear() { m_requests.clear(); }

private:
    std::vector<platform::SoundRequest> m_requests;
};

}  // namespace krovel::testing
