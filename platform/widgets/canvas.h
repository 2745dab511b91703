#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/math.h"

namespace platform {

enum class CanvasScaleMode {
    ConstantPixelSize,   // one canvas unit is `scaleFactor` pixels on any screen
    ScaleWithScreenSize  // canvas units follow the screen from `referenceResolution`
};

enum class ScreenMatchMode {
    MatchWidthOrHeight,  // blends the width and height ratios by `matchWidthOrHeight`
    Expand,              // the smaller ratio: the whole reference area stays on screen
    Shrink               // the larger ratio: the reference area fills the screen
};

// The root of an interface: it covers the screen and sets how canvas units turn into pixels.
class Canvas : public Behaviour {
    REALM_BEHAVIOUR(Canvas)
public:
    CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    Vec2 referenceResolution{1920, 1080};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0;  // 0 follows the width, 1 the height
    float scaleFactor = 1;         // for ConstantPixelSize
    int sortOrder = 0;             // canvases draw in rising order, later ones on top

    // Pixels per canvas unit on a screen of `screenSize` pixels.
    float scaleFor(Vec2 screenSize) const;
};

}  // namespace platform
