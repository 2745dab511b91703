#pragma once

#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/content_library.h"
#include "platform/core/math.h"
#include "platform/widgets/screen_rect.h"

namespace platform {

enum class FillMethod {
    None,        // the whole sprite
    Horizontal,  // fillOrigin 0 fills from the left, 1 from the right
    Vertical,    // fillOrigin 0 fills from the bottom, 1 from the top
    Radial360    // fillOrigin 0 starts at the bottom, 1 right, 2 top, 3 left
};

// One corner of the shape an image draws: a pixel position and the sprite point shown there.
struct FillVertex {
    Vec2 position;  // pixels, bottom-left origin
    Vec2 uv;        // sprite coordinates, (0, 0) at the sprite's top left as textures hold them
};

// A sprite (or a plain colour box when it has none) drawn in its rectangle, tinted by `color`.
class Image : public Behaviour {
    REALM_BEHAVIOUR(Image)
public:
    SpriteRef sprite;  // content/sprites/NAME.png; none draws a colour box
    Color color{1, 1, 1, 1};
    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1;  // 0..1
    int fillOrigin = 0;
    bool fillClockwise = true;  // for Radial360
    bool preserveAspect = false;
    bool raycastTarget = true;

    // The part of `area` the sprite covers: all of it, or with preserveAspect the largest
    // centred rectangle of the sprite's shape.
    ScreenRect drawRect(const ScreenRect& area, Vec2 spriteSize) const;

    // The filled shape inside `rect` as a triangle fan around its first vertex; empty when
    // nothing is filled.
    std::vector<FillVertex> fillShape(const ScreenRect& rect) const;

    void setFillAmount(float amount) { fillAmount = clamp01(amount); }
};

}  // namespace platform
