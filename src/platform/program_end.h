#pragma once
// Ending the program at once, from wherever the exit runs (also from inside
// an event pump of a running handler): no further event is handled and the
// interrupted handler never resumes. Tests replace the ending to observe it.

#include <functional>

namespace platform {

// Ends the process with `status`.
void endProgramNow(int status);

// Called with the status instead of ending the process, for tests that run
// the exit at the top level; endProgramNow() then returns. An exit from
// inside a running handler is tested in a child process that really ends.
void setProgramEndHandler(std::function<void(int status)> handler);

}  // namespace platform
