#pragma once

#include <cstddef>

namespace platform {

// Replaces a stream buffer's content with `bytes` of `data` for this frame's draws, growing it
// when they do not fit. The buffer is bound to `target` and orphaned first, so the driver need
// not wait for draws still reading last frame's content.
void streamUpload(unsigned target, unsigned buffer, size_t& capacity, const void* data,
                  size_t bytes);

}  // namespace platform
