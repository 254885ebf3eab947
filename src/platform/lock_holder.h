#pragma once
// Who holds a lock: the kernel lists every flock() in /proc/locks with the
// process that took it and the file it is on.

#include <QString>

#include <sys/stat.h>

namespace platform {

// The working folder of the process that holds a flock() on the file
// `status` describes; empty when none can be found (no such lock, or the
// process is not visible to this one).
QString lockHolderFolder(const struct stat& status);

}  // namespace platform
