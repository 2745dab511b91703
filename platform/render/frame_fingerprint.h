#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace platform {

// A 64-bit FNV-1a digest of what a frame draws, so that a frame equal to the one on screen can
// be left undrawn. Values are added field by field, never as whole structs, so padding bytes
// never reach it.
class FrameFingerprint {
public:
    void addBytes(const void* data, size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) {
            hash_ ^= p[i];
            hash_ *= 1099511628211ull;
        }
    }
    template <typename T>
    requires std::is_arithmetic_v<T> || std::is_pointer_v<T>
    void add(T value) { addBytes(&value, sizeof value); }
    std::uint64_t value() const { return hash_; }

private:
    std::uint64_t hash_ = 14695981039346656037ull;
};

}  // namespace platform
