/*
 * Prints the message on stderr, then ends the process with status 1.
 */
#include "fail.h"

#include <cstdio>
#include <cstdlib>

namespace assetgen {

void fail(const QString& message) {
    std::fprintf(stderr, "krovel_assetgen: error: %s\n", message.toLocal8Bit().constData());
    std::exit(1);
}

}  // namespace assetgen
