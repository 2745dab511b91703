#pragma once

#include <cstddef>

namespace platform {

// Replaces a stream buffer's content with `bytes` of `data` for this frame's draws, growing it
// when they do not fit. The buffer is bound to `target` and orphaned first, so the driver need
// not wait for draws still reading last frame's content.
void streamUpload(unsigned target, unsigned buffer, size_t& capacity, const void* data,
                  size_t bytes);

// A large buffer written anew every frame, kept as a ring of a few: each frame's data goes into
// the one drawn from frames ago, which the driver has finished with, so it neither waits nor
// makes a fresh buffer (a software driver clears each new one, page by page, on the game's
// thread). Needs the GL context from the first upload to the end.
class StreamRing {
public:
    StreamRing() = default;
    ~StreamRing();
    StreamRing(const StreamRing&) = delete;
    StreamRing& operator=(const StreamRing&) = delete;

    // Writes `bytes` of `data` into the next buffer of the ring, left bound to `target`.
    void upload(unsigned target, const void* data, size_t bytes);
    // The buffer last written (0 before the first upload).
    unsigned current() const { return buffers_[index_]; }

private:
    static constexpr int kBuffers = 3;
    unsigned buffers_[kBuffers] = {};
    size_t capacity_[kBuffers] = {};
    int index_ = 0;
};

}  // namespace platform
