/*
 * Links battle code to the engine's scene: two lookups read the main camera and return nothing
 * without one, while the other functions create or recolour mesh renderers. The drawing helpers
 * put the same see-through shader on the renderers they touch, and makeCube finishes through
 * tintRenderers, so its posts follow the same path.
 */
#include "battle/scene_view.h"

#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"

namespace battle {

namespace {
constexpr const char* kSeeThrough = "Unlit/UnlitAlphaWithFade";
}

std::optional<PointerRay> pointerRay(platform::Engine& engine) {
    platform::Camera* camera = platform::Camera::main(engine);
    if (!camera)
        return std::nullopt;
    auto& input = engine.input();
    // A touch wins over the mouse, and further touches are ignored.
    platform::Vec2 pointer =
        input.touchCount() > 0 ? input.touch(0).position : input.mousePosition();
    platform::Ray ray = camera->screenPointToRay(pointer);
    return PointerRay{ray.origin, ray.direction};
}

std::optional<platform::Vec3> mainCameraPosition(platform::Engine& engine) {
    if (platform::Object* camera = engine.findWithTag("MainCamera"))
        return camera->transform().position();
    return std::nullopt;
}

void tintRenderers(platform::Object& object, platform::Color color) {
    for (auto* renderer : object.getComponentsInChildren<platform::MeshRenderer>(true)) {
        renderer->shader = kSeeThrough;
        renderer->color = color;
    }
}

void fadeRenderers(platform::Object& object, float alphaFactor) {
    for (auto* renderer : object.getComponentsInChildren<platform::MeshRenderer>(true)) {
        platform::Color c = renderer->color;
        renderer->shader = kSeeThrough;
        // The old alpha is dropped: (0.9, 0.6, 0.3) with factor 0.5 gets 0.6 * 0.5 = 0.3. Since r,
        // g and b stay, repeating the call gives the same result, and black turns fully
        // transparent.
        renderer->color = {c.r, c.g, c.b, (c.r + c.g + c.b) / 3 * alphaFactor};
    }
}

platform::Object& makeCube(platform::Engine& engine, platform::Object& parent,
                           platform::Vec3 position, platform::Vec3 scale, platform::Color color) {
    platform::Object& cube = engine.createObject("Cube", &parent);
    cube.transform().setPosition(position);
    cube.transform().setLocalScale(scale);
    // The renderer must exist before tintRenderers runs, which finds it by searching the cube.
    auto& renderer = cube.addComponent<platform::MeshRenderer>();
    renderer.mesh = "Cube";
    tintRenderers(cube, color);
    return cube;
}

}  // namespace battle
