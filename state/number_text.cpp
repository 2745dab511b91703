#include "state/number_text.h"

#include <cmath>
#include <cstdio>

namespace state {

std::string numberText(int value, bool trailingBlank) {
    std::string text = std::to_string(value);
    return trailingBlank ? text + " " : text;
}

std::string numberText(float value, bool trailingBlank) {
    std::string text;
    // At most 7 significant digits, the most a float holds for sure.
    if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e7f) {
        text = std::to_string(static_cast<long long>(value));
    } else {
        // As to_chars' general format with 7 digits, which the browser's library lacks.
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%.7g", static_cast<double>(value));
        text = buffer;
    }
    return trailingBlank ? text + " " : text;
}

}  // namespace state
