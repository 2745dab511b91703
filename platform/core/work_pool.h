#pragma once

#include <cstddef>
#include <functional>

namespace platform {

// Runs the pieces of a loop over [0, count) on a few threads of the process's own, the
// caller's among them, `grain` indices a piece, and returns when every piece is done. A body
// must write only what its own indices own: the result is then that of a plain loop, whatever
// the number of threads, so frames drawn this way stay the same from run to run. With one or
// two cores, or a loop of one piece, the caller runs it alone.
void parallelFor(size_t count, size_t grain, const std::function<void(size_t, size_t)>& body);

}  // namespace platform
