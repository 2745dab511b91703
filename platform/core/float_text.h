#pragma once

#include <cstdint>
#include <string>

namespace platform {

// The shortest text that reads back as the same float ("0.1", "1e+10").
std::string shortestFloatText(float value);
// The same through printf, for C++ libraries without floating to_chars (the browser's).
std::string shortestFloatTextByPrintf(float value);

// The float's bits, for comparing values exactly (0.0 and -0.0 differ, a NaN equals itself).
std::uint32_t floatBits(float value);

}  // namespace platform
