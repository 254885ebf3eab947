#pragma once
// The application-wide mouse pointer: the default arrow or the hourglass.

namespace platform {

enum class Pointer { Default, Hourglass };

void setApplicationPointer(Pointer pointer);
Pointer applicationPointer();

}  // namespace platform
