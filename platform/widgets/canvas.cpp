/*
 * Turns a screen size and pixel density into the pixels one canvas unit takes. scaleFor() returns
 * a constant in one mode, otherwise the larger of the reference-resolution scale and a floor in
 * points. heldAtMinimum() repeats that comparison to tell whether the floor won.
 */
#include "platform/widgets/canvas.h"

#include <algorithm>
#include <cmath>

namespace platform {

REALM_DESCRIBE(Canvas) {
    type.field("scaleMode", &Canvas::scaleMode)
        .field("referenceResolution", &Canvas::referenceResolution)
        .field("screenMatchMode", &Canvas::screenMatchMode)
        .field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .field("scaleFactor", &Canvas::scaleFactor)
        .field("sortOrder", &Canvas::sortOrder)
        .field("minPointsPerUnit", &Canvas::minPointsPerUnit);
}

namespace {

float pixelsPerPointOf(float density) {
    return density > 0 ? density : 1.0f;
}

}  // namespace

float Canvas::scaleFor(Vec2 screenSize, float density) const {
    if (scaleMode == CanvasScaleMode::ConstantPixelSize) {
        return scaleFactor > 0 ? scaleFactor : 1.0f;
    }
    // With minPointsPerUnit 0.5 and density 3 the floor is 1.5 pixels, so a screen scale of 0.4
    // becomes 1.5.
    return std::max(screenScale(screenSize), minPointsPerUnit * pixelsPerPointOf(density));
}

bool Canvas::heldAtMinimum(Vec2 screenSize, float density) const {
    return scaleMode == CanvasScaleMode::ScaleWithScreenSize && minPointsPerUnit > 0 &&
           screenScale(screenSize) < minPointsPerUnit * pixelsPerPointOf(density);
}

float Canvas::screenScale(Vec2 screenSize) const {
    float widthRatio = screenSize.x / std::max(referenceResolution.x, 1.0f);
    float heightRatio = screenSize.y / std::max(referenceResolution.y, 1.0f);
    // A zero ratio has no finite logarithm, so an empty screen gets scale 1 in every match mode.
    if (widthRatio <= 0 || heightRatio <= 0) {
        return 1.0f;
    }
    switch (screenMatchMode) {
        case ScreenMatchMode::Expand:
            return std::min(widthRatio, heightRatio);
        case ScreenMatchMode::Shrink:
            return std::max(widthRatio, heightRatio);
        case ScreenMatchMode::MatchWidthOrHeight:
            break;
    }
    // Blending in log space keeps a half match symmetric: 2x wider and 2x shorter gives 1.
    float t = clamp01(matchWidthOrHeight);
    // Ratios 1 and 4 at t 0.5 average to exponent 1, giving scale 2.
    return std::exp2(lerp(std::log2(widthRatio), std::log2(heightRatio), t));
}

}  // namespace platform
