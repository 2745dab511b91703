#include "platform/core/float_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace platform {

// The browser's C++ library has no floating to_chars: the fewest significant digits that read
// back exactly (9 always do), written the shorter way, fixed on a tie, as to_chars does.
std::string shortestFloatTextByPrintf(float value) {
    if (value != value || value == value * 2)  // NaN, infinities and zeros
        return value != value ? "nan"
               : value == 0   ? (std::signbit(value) ? "-0" : "0")
                              : (value < 0 ? "-inf" : "inf");
    char scientific[32];
    int digits = 1;
    for (; digits < 9; ++digits) {
        std::snprintf(scientific, sizeof scientific, "%.*e", digits - 1,
                      static_cast<double>(value));
        if (std::strtof(scientific, nullptr) == value)
            break;
    }
    std::snprintf(scientific, sizeof scientific, "%.*e", digits - 1, static_cast<double>(value));
    const int exponent = std::atoi(std::strchr(scientific, 'e') + 1);
    char fixed[64];
    std::snprintf(fixed, sizeof fixed, "%.*f", std::max(0, digits - 1 - exponent),
                  static_cast<double>(value));
    if (std::strtof(fixed, nullptr) == value && std::strlen(fixed) <= std::strlen(scientific))
        return fixed;
    return scientific;
}

std::string shortestFloatText(float value) {
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
#else
    return shortestFloatTextByPrintf(value);
#endif
}

std::uint32_t floatBits(float value) {
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

}  // namespace platform
