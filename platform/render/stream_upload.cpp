#include "platform/render/stream_upload.h"

#include <algorithm>

#include "platform/render/gl.h"

namespace platform {

void streamUpload(unsigned target, unsigned buffer, size_t& capacity, const void* data,
                  size_t bytes) {
    glBindBuffer(target, buffer);
    if (bytes > capacity)
        capacity = std::max(bytes, capacity * 2);
    glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
    if (bytes > 0)
        glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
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
    size_t& capacity = capacity_[index_];
    if (bytes > capacity) {
        capacity = std::max(bytes, capacity * 2);
        glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
    }
    if (bytes > 0)
        glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
}

}  // namespace platform
