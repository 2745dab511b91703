#pragma once

#include <cstdint>
#include <limits>

// Stored figures are taken as they are, however large; sums and differences of them stop at the
// ends of the 32-bit range instead of overflowing.
namespace state {

inline int saturate(std::int64_t value) {
    constexpr std::int64_t lowest = std::numeric_limits<int>::min();
    constexpr std::int64_t highest = std::numeric_limits<int>::max();
    return static_cast<int>(value < lowest ? lowest : value > highest ? highest : value);
}
inline int saturatingAdd(int a, int b) {
    return saturate(static_cast<std::int64_t>(a) + b);
}
inline int saturatingSub(int a, int b) {
    return saturate(static_cast<std::int64_t>(a) - b);
}

}  // namespace state
