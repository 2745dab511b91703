#pragma once

#include "platform/core/math.h"
#include "platform/physics/physics_types.h"  // Ray: plain values, no physics engine
#include "platform/render/mat4.h"

namespace platform {

// Where a perspective camera stands and what it sees. Screen points are in pixels with the
// origin at the bottom left of the viewport, x right and y up.
struct CameraView {
    Vec3 position;
    Quat rotation;
    float fieldOfView = 60;  // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000;
    float viewportWidth = 1280;
    float viewportHeight = 720;

    float aspect() const;
    // World to eye space: the camera's +X right, +Y up and +Z forward become OpenGL's
    // right-handed eye space (forward is -Z there).
    Mat4 viewMatrix() const;
    Mat4 projectionMatrix() const;
    Mat4 viewProjection() const { return projectionMatrix() * viewMatrix(); }

    // The ray from the near plane through a screen point (direction unit length), ready for
    // the physics ray casts.
    Ray screenPointToRay(Vec2 screen) const;
    // x, y in screen pixels; z the distance in front of the camera along its forward
    // (negative when the point is behind).
    Vec3 worldToScreenPoint(Vec3 world) const;
    // The inverse of worldToScreenPoint: z is the distance in front of the camera.
    Vec3 screenToWorldPoint(Vec3 screen) const;
};

}  // namespace platform
