#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "platform/core/math.h"

namespace platform {

// The width in pixels of one line of text at a font size in pixels. Drawing measures with the
// interface font; headless runs and tests pass their own.
using TextMeasure = std::function<float(std::string_view text, float fontSize)>;

// A rough measure for runs without a font: every character half the font size wide.
float approximateTextWidth(std::string_view text, float fontSize);

struct TextLine {
    std::string_view text;  // points into the laid-out string
    float width = 0;
};

// Breaks `text` into lines at its line breaks and, when `maxWidth` > 0, between words so each
// line fits; a single word wider than the line stays whole on its own line.
std::vector<TextLine> breakLines(std::string_view text, float fontSize, float maxWidth,
                                 const TextMeasure& measure);

// Lines of text are one font size tall.
inline float textBlockHeight(size_t lineCount, float fontSize) {
    return static_cast<float>(lineCount) * fontSize;
}

// The largest whole font size in [minSize, maxSize] at which `text` fits `area` (wrapping when
// `wrap`); minSize when none does.
float bestFitFontSize(std::string_view text, Vec2 area, float minSize, float maxSize, bool wrap,
                      const TextMeasure& measure);

}  // namespace platform
