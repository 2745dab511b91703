/*
 * Finds an object's mesh renderer and replaces its whole colour with white at a given opacity, so
 * an earlier tint does not survive.
 */
#include "hero/see_through_tint.h"

#include "platform/core/object.h"
#include "platform/render/mesh_renderer.h"

namespace hero {

bool hasMeshRenderer(const platform::Object& object) {
    return object.getComponent<platform::MeshRenderer>() != nullptr;
}

void setWhiteOpacity(platform::Object* object, float opacity) {
    if (auto* renderer = object ? object->getComponent<platform::MeshRenderer>() : nullptr)
        renderer->color = platform::Color{1, 1, 1, opacity};
}

}  // namespace hero
