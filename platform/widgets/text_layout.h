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
    float width = 0;        // the ellipsis included, when there is one
    bool ellipsis = false;  // the line was cut: kEllipsis is drawn after `text`
};

// Ends a cut line. Three dots, since the interface font is built with Latin-1 glyphs only.
inline constexpr std::string_view kEllipsis = "...";

// Breaks `text` into lines at its line breaks and, when `maxWidth` > 0, between words so each
// line fits; a single word wider than the line stays whole on its own line.
std::vector<TextLine> breakLines(std::string_view text, float fontSize, float maxWidth,
                                 const TextMeasure& measure);

// Lines of text are one font size tall.
inline float textBlockHeight(size_t lineCount, float fontSize) {
    return static_cast<float>(lineCount) * fontSize;
}

// Whether `lines` at `fontSize` fit `area`, to within half a pixel.
bool linesFit(const std::vector<TextLine>& lines, float fontSize, Vec2 area);

// `line` itself when it fits `maxWidth`; else its longest start that, followed by kEllipsis,
// does, never cut inside a UTF-8 sequence (just the ellipsis when nothing more fits).
TextLine cutToWidth(std::string_view line, float fontSize, float maxWidth,
                    const TextMeasure& measure);

// Cuts `lines` to `area`: the lines below its height are dropped (the first always stays), the
// last one kept then ends with kEllipsis, and so does every line too wide.
void cutToArea(std::vector<TextLine>& lines, float fontSize, Vec2 area, const TextMeasure& measure);

struct FittedText {
    float fontSize = 0;
    std::vector<TextLine> lines;
    bool fits = false;
};

// `text` broken into lines (wrapping when `wrap`) at `fontSize` when it fits `area` there;
// else at the largest whole pixel size below it down to `minSize`, then at `minSize` itself,
// where `fits` is false when even that does not fit.
FittedText fitText(std::string_view text, Vec2 area, float fontSize, float minSize, bool wrap,
                   const TextMeasure& measure);

// The largest whole font size in [minSize, maxSize] at which `text` fits `area` (wrapping when
// `wrap`); minSize when none does.
float bestFitFontSize(std::string_view text, Vec2 area, float minSize, float maxSize, bool wrap,
                      const TextMeasure& measure);

}  // namespace platform
