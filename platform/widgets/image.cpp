#include "platform/widgets/image.h"

#include <algorithm>
#include <cmath>

namespace platform {

REALM_DESCRIBE(Image) {
    type.field("sprite", &Image::sprite)
        .field("color", &Image::color)
        .field("fillMethod", &Image::fillMethod)
        .field("fillAmount", &Image::fillAmount)
        .field("fillOrigin", &Image::fillOrigin)
        .field("fillClockwise", &Image::fillClockwise)
        .field("preserveAspect", &Image::preserveAspect)
        .field("raycastTarget", &Image::raycastTarget);
    type.operation("SetFillAmount", &Image::setFillAmount);
}

namespace {

// Builds vertices from points given as fractions of the rectangle (0..1 from the bottom left).
FillVertex vertexAt(const ScreenRect& rect, Vec2 t) {
    return {{rect.x + rect.width * t.x, rect.y + rect.height * t.y}, {t.x, 1.0f - t.y}};
}

// The point where a ray from the centre at `angle` (radians, anticlockwise from +x) leaves
// the unit square, as a fraction of the rectangle.
Vec2 squareEdge(float angle) {
    float c = std::cos(angle), s = std::sin(angle);
    float reach = 0.5f / std::max(std::fabs(c), std::fabs(s));
    return {0.5f + c * reach, 0.5f + s * reach};
}

}  // namespace

ScreenRect Image::drawRect(const ScreenRect& area, Vec2 spriteSize) const {
    if (!preserveAspect || spriteSize.x <= 0 || spriteSize.y <= 0 || area.width <= 0 ||
        area.height <= 0) {
        return area;
    }
    float spriteAspect = spriteSize.x / spriteSize.y;
    float areaAspect = area.width / area.height;
    ScreenRect r = area;
    if (spriteAspect > areaAspect) {
        r.height = area.width / spriteAspect;
        r.y = area.y + (area.height - r.height) * 0.5f;
    } else {
        r.width = area.height * spriteAspect;
        r.x = area.x + (area.width - r.width) * 0.5f;
    }
    return r;
}

std::vector<FillVertex> Image::fillShape(const ScreenRect& rect) const {
    float amount = fillMethod == FillMethod::None ? 1.0f : clamp01(fillAmount);
    std::vector<FillVertex> shape;
    if (amount <= 0) {
        return shape;
    }
    switch (fillMethod) {
        case FillMethod::None:
        case FillMethod::Horizontal:
        case FillMethod::Vertical: {
            float x0 = 0, x1 = 1, y0 = 0, y1 = 1;
            bool fromFar = fillOrigin == 1;
            if (fillMethod == FillMethod::Horizontal && fromFar) {
                x0 = 1 - amount;
            } else if (fillMethod == FillMethod::Horizontal) {
                x1 = amount;
            } else if (fillMethod == FillMethod::Vertical && fromFar) {
                y0 = 1 - amount;
            } else if (fillMethod == FillMethod::Vertical) {
                y1 = amount;
            }
            for (Vec2 t : {Vec2{x0, y0}, Vec2{x1, y0}, Vec2{x1, y1}, Vec2{x0, y1}}) {
                shape.push_back(vertexAt(rect, t));
            }
            return shape;
        }
        case FillMethod::Radial360:
            break;
    }
    // A fan from the centre through the edge points of the swept angle and every corner the
    // sweep passes, so the filled part keeps the rectangle's straight edges.
    static constexpr float kStartAngles[4] = {-kPi / 2, 0, kPi / 2, kPi};
    float start = kStartAngles[std::clamp(fillOrigin, 0, 3)];
    float direction = fillClockwise ? -1.0f : 1.0f;
    float sweep = amount * 2 * kPi;
    shape.push_back(vertexAt(rect, {0.5f, 0.5f}));
    shape.push_back(vertexAt(rect, squareEdge(start)));
    // The corners lie at 45 + 90k degrees; take those the sweep passes, in sweep order.
    std::vector<float> passed;
    for (int corner = 0; corner < 4; ++corner) {
        float cornerAngle = kPi / 4 + corner * kPi / 2;
        float along = std::fmod((cornerAngle - start) * direction + 4 * kPi, 2 * kPi);
        if (along < sweep) {
            passed.push_back(along);
        }
    }
    std::sort(passed.begin(), passed.end());
    for (float along : passed) {
        shape.push_back(vertexAt(rect, squareEdge(start + along * direction)));
    }
    shape.push_back(vertexAt(rect, squareEdge(start + sweep * direction)));
    return shape;
}

}  // namespace platform
