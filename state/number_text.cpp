/*
 * Builds the digits first and adds the blank last; a whole float such as 1500 goes through an
 * integer, other floats through to_chars.
 */
#include "state/number_text.h"

#include <charconv>
#include <cmath>

namespace state {

std::string numberText(int value, bool trailingBlank) {
    std::string text = std::to_string(value);
    return trailingBlank ? text + " " : text;
}

std::string numberText(float value, bool trailingBlank) {
    std::string text;
    // At most 7 significant digits, the most a float holds for sure.
    if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e7f) {
        // The limit above keeps the cast in range, and minus zero comes out as "0".
        text = std::to_string(static_cast<long long>(value));
    } else {
        char buffer[32];
        auto result =
            std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 7);
        text.assign(buffer, result.ptr);
    }
    return trailingBlank ? text + " " : text;
}

}  // namespace state
