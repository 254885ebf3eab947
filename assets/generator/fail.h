#pragma once
// Stops the generator with a message: a build must never go on with a missing asset.

#include <QString>

namespace assetgen {

[[noreturn]] void fail(const QString& message);

}  // namespace assetgen
