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
    // The least points (screen pixels / density) a canvas unit takes when scaling with the
    // screen, so that controls keep a finger's size on a small screen; 0 sets no floor.
    float minPointsPerUnit = 0;

    // Pixels per canvas unit on a screen of `screenSize` pixels with `density` pixels a point.
    float scaleFor(Vec2 screenSize, float density = 1) const;
    // Whether the floor holds the scale up: the screen is too small in points for the layout
    // made for `referenceResolution`, so the phone places (PhoneRect) apply.
    bool heldAtMinimum(Vec2 screenSize, float density = 1) const;

private:
    float screenScale(Vec2 screenSize) const;  // from the reference resolution alone
};

}  // namespace platform
