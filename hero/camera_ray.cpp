/*
 * Finds the main camera and turns a screen point into a world ray; a missing object and an object
 * without a camera both give an empty result, so callers check one thing.
 */
#include "hero/camera_ray.h"

#include "platform/core/engine.h"
#include "platform/render/camera.h"

namespace hero {

platform::ObjectRef mainCamera(platform::Engine& engine) {
    platform::Camera* camera = platform::Camera::main(engine);
    return camera ? camera->object().ref() : platform::ObjectRef();
}

std::optional<ScreenRay> rayThrough(const platform::ObjectRef& camera, platform::Vec2 screen) {
    platform::Object* o = camera.get();
    platform::Camera* c = o ? o->getComponent<platform::Camera>() : nullptr;
    if (!c)
        return std::nullopt;
    auto ray = c->screenPointToRay(screen);
    return ScreenRay{ray.origin, ray.direction};
}

}  // namespace hero
