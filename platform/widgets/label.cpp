/*
 * Turns a label's text into placed lines in screen pixels. The layout first settles a font size,
 * then breaks the text at that size, and last aligns the whole block vertically and the lines one
 * by one horizontally. The resulting lines are views into the label's own text, so a layout must
 * not outlive a change to it.
 */
#include "platform/widgets/label.h"

namespace platform {

REALM_DESCRIBE(Label) {
    type.field("text", &Label::text)
        .field("fontSize", &Label::fontSize)
        .field("color", &Label::color)
        .field("alignment", &Label::alignment)
        .field("wrap", &Label::wrap)
        .field("bestFit", &Label::bestFit)
        .field("minSize", &Label::minSize)
        .field("maxSize", &Label::maxSize)
        .field("raycastTarget", &Label::raycastTarget);
}

Label::Layout Label::layout(const ScreenRect& area, float scale, const TextMeasure& measure) const {
    Layout result;
    // The size bounds are scaled before the search, so best fit compares pixels with pixels.
    result.fontSize = bestFit ? bestFitFontSize(text, area.size(), minSize * scale, maxSize * scale,
                                                wrap, measure)
                              : fontSize * scale;
    // A width of zero turns wrapping off in breakLines.
    auto lines = breakLines(text, result.fontSize, wrap ? area.width : 0.0f, measure);
    float blockHeight = textBlockHeight(lines.size(), result.fontSize);
    float ax = alignmentX(alignment);
    // The top of the block, placed like any aligned block; lines then go down from it.
    float top = area.y + (area.height - blockHeight) * alignmentY(alignment) + blockHeight;
    result.lines.reserve(lines.size());
    for (const TextLine& line : lines) {
        float left = area.x + (area.width - line.width) * ax;
        result.lines.push_back({line.text, {left, top}, line.width});
        top -= result.fontSize;
    }
    return result;
}

}  // namespace platform
