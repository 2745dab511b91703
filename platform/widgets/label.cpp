#include "platform/widgets/label.h"

#include <algorithm>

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
        .field("shrinkToFit", &Label::shrinkToFit)
        .field("minFontSize", &Label::minFontSize)
        .field("raycastTarget", &Label::raycastTarget);
}

Label::Layout Label::layout(const ScreenRect& area, float scale, const TextMeasure& measure) const {
    float size = fontSize * scale;
    float minimum = size;
    if (bestFit) {
        size = minimum =
            bestFitFontSize(text, area.size(), minSize * scale, maxSize * scale, wrap, measure);
    } else if (shrinkToFit) {
        minimum = std::min(minFontSize, fontSize) * scale;
    }
    FittedText fitted = fitText(text, area.size(), size, minimum, wrap, measure);
    Layout result;
    result.fontSize = fitted.fontSize;
    std::vector<TextLine>& lines = fitted.lines;
    if (!fitted.fits) {
        result.fit = TextFit::Cut;
        cutToArea(lines, result.fontSize, area.size(), measure);
    } else if (result.fontSize < size) {
        result.fit = TextFit::Shrank;
    }
    float blockHeight = textBlockHeight(lines.size(), result.fontSize);
    float ax = alignmentX(alignment);
    // The top of the block, placed like any aligned block; lines then go down from it.
    float top = area.y + (area.height - blockHeight) * alignmentY(alignment) + blockHeight;
    result.lines.reserve(lines.size());
    for (const TextLine& line : lines) {
        float left = area.x + (area.width - line.width) * ax;
        result.lines.push_back({line.text, {left, top}, line.width, line.ellipsis});
        top -= result.fontSize;
    }
    return result;
}

}  // namespace platform
