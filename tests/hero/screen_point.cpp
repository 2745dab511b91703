/*
 * Projects a world point through the engine's main camera, which must exist, and drops the depth.
 */
#include "screen_point.h"

#include "platform/core/engine.h"
#include "platform/render/camera.h"

platform::Vec2 screenPointOf(platform::Engine& engine, platform::Vec3 world) {
    platform::Camera* camera = platform::Camera::main(engine);
    platform::Vec3 p = camera->worldToScreenPoint(world);
    return {p.x, p.y};
}
