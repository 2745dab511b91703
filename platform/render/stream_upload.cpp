#include "platform/render/stream_upload.h"

#include <algorithm>

#include "platform/render/gl.h"

namespace platform {

namespace {

// Writes the data into the buffer bound to `target`, making it anew when it must grow or when
// asked to (orphaned) and keeping it otherwise.
void write(unsigned target, size_t& capacity, const void* data, size_t bytes, bool orphan) {
    if (bytes > capacity) {
        capacity = std::max(bytes, capacity * 2);
        orphan = true;
    }
    if (orphan)
        glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
    if (bytes > 0)
        glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
}

}  // namespace

void streamUpload(unsigned target, unsigned buffer, size_t& capacity, const void* data,
                  size_t bytes) {
    glBindBuffer(target, buffer);
    write(target, capacity, data, bytes, true);
}

StreamRing::~StreamRing() {
    for (unsigned buffer : buffers_) {
        if (buffer)
            glDeleteBuffers(1, &buffer);
    }
}

void StreamRing::upload(unsigned target, const void* data, size_t bytes) {
    index_ = (index_ + 1) % kBuffers;
    if (!buffers_[index_])
        glGenBuffers(1, &buffers_[index_]);
    glBindBuffer(target, buffers_[index_]);
    write(target, capacity_[index_], data, bytes, false);
}

}  // namespace platform
