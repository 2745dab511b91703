#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/math.h"
#include "platform/widgets/screen_rect.h"

namespace platform {

// Where a rectangle given by anchors (fractions of `parent`), pivot, position and size delta
// (canvas units) lies inside `parent` (pixels) when a canvas unit is `scale` pixels.
ScreenRect resolveRect(Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 anchoredPosition,
                       Vec2 sizeDelta, const ScreenRect& parent, float scale);

// A widget's rectangle relative to its parent's: the anchors are fractions (0..1) of the parent,
// the pivot a fraction of the rectangle itself, and the position and size delta canvas units.
class RectTransform : public Behaviour {
    REALM_BEHAVIOUR(RectTransform)
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{};   // of the pivot from the anchors' reference point
    Vec2 sizeDelta{100, 100};  // the size beyond the anchors' span

    // Where this rectangle lies inside `parent` (pixels) when a canvas unit is `scale` pixels.
    ScreenRect resolve(const ScreenRect& parent, float scale) const;

    // Anchors at both corners of the parent with no margin: the rectangle fills the parent.
    void stretchToParent();

    // Where the interface last laid it out, in screen pixels (bottom-left origin).
    const ScreenRect& screenRect() const { return screenRect_; }
    void setScreenRect(const ScreenRect& rect) { screenRect_ = rect; }

private:
    ScreenRect screenRect_;
};

}  // namespace platform
