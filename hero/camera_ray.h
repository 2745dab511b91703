#pragma once

#include <optional>

#include "platform/core/math.h"
#include "platform/core/object_ref.h"

namespace platform {
class Engine;
}

// The main camera as the map's touch controls need it, kept apart from the physics headers.
namespace hero {

struct ScreenRay {
    platform::Vec3 origin;
    platform::Vec3 direction;
};

// The object of the camera tagged "MainCamera", or empty.
platform::ObjectRef mainCamera(platform::Engine& engine);
// The ray from the camera on `camera` through the screen point; nullopt when it has no camera.
std::optional<ScreenRay> rayThrough(const platform::ObjectRef& camera, platform::Vec2 screen);

}  // namespace hero
