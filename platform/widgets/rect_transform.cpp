/*
 * Converts anchors, pivot, position and size delta into a pixel rectangle inside a parent.
 * RectTransform::resolve only passes its fields to resolveRect, which does the arithmetic.
 */
#include "platform/widgets/rect_transform.h"

namespace platform {

REALM_DESCRIBE(RectTransform) {
    type.field("anchorMin", &RectTransform::anchorMin)
        .field("anchorMax", &RectTransform::anchorMax)
        .field("pivot", &RectTransform::pivot)
        .field("anchoredPosition", &RectTransform::anchoredPosition)
        .field("sizeDelta", &RectTransform::sizeDelta);
}

ScreenRect RectTransform::resolve(const ScreenRect& parent, float scale) const {
    return resolveRect(anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta, parent, scale);
}

ScreenRect resolveRect(Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 anchoredPosition,
                       Vec2 sizeDelta, const ScreenRect& parent, float scale) {
    Vec2 lowAnchor{parent.x + parent.width * anchorMin.x, parent.y + parent.height * anchorMin.y};
    Vec2 highAnchor{parent.x + parent.width * anchorMax.x, parent.y + parent.height * anchorMax.y};
    // With both anchors at one point the span is zero and sizeDelta is the whole size; with
    // anchors apart it adds to the span, and a negative delta leaves a margin.
    Vec2 size = highAnchor - lowAnchor + sizeDelta * scale;
    Vec2 reference{lerp(lowAnchor.x, highAnchor.x, pivot.x),
                   lerp(lowAnchor.y, highAnchor.y, pivot.y)};
    Vec2 pivotAt = reference + anchoredPosition * scale;
    // In a 200 by 100 parent at the origin, the default fields at scale 1 put the pivot at (100,
    // 50) and give the corner (50, 0).
    return {pivotAt.x - size.x * pivot.x, pivotAt.y - size.y * pivot.y, size.x, size.y};
}

// The pivot can stay as it is, because it cancels out when the size equals the anchors' span.
void RectTransform::stretchToParent() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    anchoredPosition = {};
    sizeDelta = {};
}

}  // namespace platform
