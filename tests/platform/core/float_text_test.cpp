#include <gtest/gtest.h>

#include <charconv>
#include <cstring>

#include "platform/core/float_text.h"

// The printf form stands in for to_chars in the browser build: a stored float must read the
// same there, so both must agree on every value, in fixed or scientific form.
TEST(FloatText, ThePrintfFormWritesWhatToCharsWrites) {
    auto toChars = [](float v) {
        char buffer[32];
        auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
        return std::string(buffer, result.ptr);
    };
    for (float v : {0.0f, -0.0f, 10.0f, 80.0f, 300.0f, 0.1f, 1.5e-7f, 1e10f, 100000.0f, 1234567.0f,
                    16777216.0f, 3.4e38f, 1e-45f, -2.25f, 1.0f / 3}) {
        EXPECT_EQ(platform::shortestFloatTextByPrintf(v), toChars(v)) << toChars(v);
    }
    unsigned bits = 1;
    int compared = 0;
    while (compared < 50000) {
        bits = bits * 1664525u + 1013904223u;
        float v;
        std::memcpy(&v, &bits, sizeof v);
        if (v != v || v == v * 2)
            continue;
        ++compared;
        ASSERT_EQ(platform::shortestFloatTextByPrintf(v), toChars(v));
    }
}
