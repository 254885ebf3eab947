#include <algorithm>

#include "platform/clock.h"

namespace platform {

Pacer::Pacer() : m_deadline(clock().steadyNs()) {}

void Pacer::pause(int ms) {
    Clock& time = clock();
    const int length = std::max(ms, 0);
    const std::int64_t start = m_deadline;
    // A step that ended after its deadline starts the count from now.
    m_deadline = std::max(start + length * NsPerMs, time.steadyNs());
    time.pauseFrom(start, length);
}

}  // namespace platform
