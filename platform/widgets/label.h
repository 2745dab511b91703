#pragma once

#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/math.h"
#include "platform/widgets/screen_rect.h"
#include "platform/widgets/text_layout.h"

namespace platform {

// How a label's text came to sit in its rectangle.
enum class TextFit {
    AtSize,  // whole, at its own size (or the size best fit chose)
    Shrank,  // whole, at a smaller size down to its minimum
    Cut,     // too large even at its least allowed size: lines cut with an ellipsis, or dropped
};

// Text inside its rectangle, never beyond it. The font size is in canvas units, so it scales
// with the canvas.
class Label : public Behaviour {
    REALM_BEHAVIOUR(Label)
public:
    std::string text;
    float fontSize = 28;
    Color color{0.12f, 0.12f, 0.12f, 1};
    Alignment alignment = Alignment::UpperLeft;
    bool wrap = true;      // break lines between words to fit the width
    bool bestFit = false;  // shrink or grow the font between the sizes below to fit the rect
    float minSize = 10;
    float maxSize = 40;
    // Without best fit: text too large for the rect at fontSize shrinks by whole pixels, down to
    // minFontSize (or fontSize, when that is smaller).
    bool shrinkToFit = true;
    float minFontSize = 20;
    bool raycastTarget = true;

    struct PlacedLine {
        std::string_view text;
        Vec2 topLeft;           // pixels, bottom-left origin: the top-left corner of the line
        float width = 0;        // the ellipsis included
        bool ellipsis = false;  // kEllipsis follows `text`, ending the line
    };
    struct Layout {
        float fontSize = 0;  // pixels, as drawn
        TextFit fit = TextFit::AtSize;
        std::vector<PlacedLine> lines;
    };
    // The lines as they show inside `area` at `scale` pixels per canvas unit, and how they fit.
    Layout layout(const ScreenRect& area, float scale, const TextMeasure& measure) const;
};

}  // namespace platform
