#pragma once

#include "platform/core/math.h"
#include "platform/render/camera_view.h"

namespace platform {

// A camera view made ready to put many world points on the screen: what every point shares (the
// inverted rotation, the field of view's tangent) is worked out once.
class ScreenProjection {
public:
    ScreenProjection() = default;
    explicit ScreenProjection(const CameraView& view);

    // As CameraView::worldToScreenPoint, to the last bit.
    Vec3 worldToScreenPoint(Vec3 world) const;

private:
    Vec3 position_;
    Quat toCamera_;
    float tanHalf_ = 1;
    float aspect_ = 1;
    float viewportWidth_ = 0;
    float viewportHeight_ = 0;
};

}  // namespace platform
