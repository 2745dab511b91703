#include "platform/render/screen_projection.h"

#include <cmath>

namespace platform {

ScreenProjection::ScreenProjection(const CameraView& view)
    : position_(view.position),
      toCamera_(view.rotation.inverse()),
      tanHalf_(std::tan(view.fieldOfView * kDegToRad * 0.5f)),
      aspect_(view.aspect()),
      viewportWidth_(view.viewportWidth),
      viewportHeight_(view.viewportHeight) {}

Vec3 ScreenProjection::worldToScreenPoint(Vec3 world) const {
    Vec3 local = toCamera_ * (world - position_);
    float depth = local.z;
    // A point on the camera plane has no projection; keep it finite, far off screen.
    float d = std::fabs(depth) < 1e-6f ? 1e-6f : depth;
    float nx = local.x / (d * tanHalf_ * aspect_);
    float ny = local.y / (d * tanHalf_);
    return {(nx + 1) * 0.5f * viewportWidth_, (ny + 1) * 0.5f * viewportHeight_, depth};
}

}  // namespace platform
