#include "platform/render/camera_view.h"

#include "platform/render/screen_projection.h"

#include <algorithm>
#include <cmath>

namespace platform {

float CameraView::aspect() const {
    // A viewport without height gives 1 instead of a division by zero.
    return viewportHeight > 0 ? std::max(viewportWidth, 1.0f) / viewportHeight : 1.0f;
}

Mat4 CameraView::viewMatrix() const {
    Mat4 cameraToWorld = Mat4::trs(position, rotation, {1, 1, 1});
    Mat4 flipForward = Mat4::scale({1, 1, -1});
    // The flip comes after the move into camera space: a point 5 ahead ends at z = -5.
    return flipForward * cameraToWorld.inverse();
}

Mat4 CameraView::projectionMatrix() const {
    return Mat4::perspective(fieldOfView, aspect(), nearClip, farClip);
}

// Camera-space direction (z = 1) through a screen point.
static Vec3 localDirection(const CameraView& c, Vec2 screen) {
    float tanHalf = std::tan(c.fieldOfView * kDegToRad * 0.5f);
    // Maps 0..width to -1..1: x = 960 of 1280 gives 0.5.
    float nx = c.viewportWidth > 0 ? screen.x / c.viewportWidth * 2 - 1 : 0;
    float ny = c.viewportHeight > 0 ? screen.y / c.viewportHeight * 2 - 1 : 0;
    return {nx * tanHalf * c.aspect(), ny * tanHalf, 1};
}

Ray CameraView::screenPointToRay(Vec2 screen) const {
    Vec3 local = localDirection(*this, screen);
    Ray ray;
    // The direction must not be normalized yet: with z = 1, scaling by nearClip lands exactly on
    // the near plane.
    ray.origin = position + rotation * (local * nearClip);
    ray.direction = (rotation * local).normalized();
    return ray;
}

Vec3 CameraView::worldToScreenPoint(Vec3 world) const {
    return ScreenProjection(*this).worldToScreenPoint(world);
}

Vec3 CameraView::screenToWorldPoint(Vec3 screen) const {
    Vec3 local = localDirection(*this, {screen.x, screen.y}) * screen.z;
    return position + rotation * local;
}

}  // namespace platform
