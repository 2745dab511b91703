#include "battle/scene_view.h"

#include "platform/core/engine.h"

namespace battle {

std::optional<PointerRay> pointerRay(platform::Engine&) {
    return std::nullopt;
}

std::optional<platform::Vec3> mainCameraPosition(platform::Engine& engine) {
    if (platform::Object* camera = engine.findWithTag("MainCamera"))
        return camera->transform().position();
    return std::nullopt;
}

void tintRenderers(platform::Object&, platform::Color) {}

void fadeRenderers(platform::Object&, float) {}

platform::Object& makeCube(platform::Engine& engine, platform::Object& parent,
                           platform::Vec3 position, platform::Vec3 scale, platform::Color color) {
    platform::Object& cube = engine.createObject("Cube", &parent);
    cube.transform().setPosition(position);
    cube.transform().setLocalScale(scale);
    tintRenderers(cube, color);
    return cube;
}

}  // namespace battle
