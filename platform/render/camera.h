#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/math.h"
#include "platform/render/camera_view.h"

namespace platform {

// A perspective camera at its object's world position and rotation. The one on an active
// object tagged "MainCamera" draws the scene; screen points are pixels from the bottom left
// of the engine's screen size, so the maths works headless too.
class Camera : public Behaviour {
    REALM_BEHAVIOUR(Camera)
public:
    float fieldOfView = 60;  // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000;
    Color clearColor{0.19f, 0.30f, 0.47f, 1};
    // A sky gradient from horizonColor up to zenithColor instead of the flat clear colour.
    bool sky = false;
    Color horizonColor{0.78f, 0.86f, 0.93f, 1};
    Color zenithColor{0.33f, 0.55f, 0.85f, 1};
    // Distance fog towards the horizon (or clear) colour; off while fogEnd is 0.
    float fogStart = 0;
    float fogEnd = 0;

    // The main camera: on an active object tagged "MainCamera", enabled; or null.
    static Camera* main(Engine& engine);

    CameraView view() const;
    Ray screenPointToRay(Vec2 screen) const { return view().screenPointToRay(screen); }
    Vec3 worldToScreenPoint(Vec3 world) const { return view().worldToScreenPoint(world); }
    Vec3 screenToWorldPoint(Vec3 screen) const { return view().screenToWorldPoint(screen); }
};

}  // namespace platform
