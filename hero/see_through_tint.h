#pragma once

namespace platform {
class Object;
}

// The colour of an object's mesh as the follow camera fades it, kept apart from the physics
// headers.
namespace hero {

bool hasMeshRenderer(const platform::Object& object);
// Plain white at this opacity; objects without a mesh renderer are left alone.
void setWhiteOpacity(platform::Object* object, float opacity);

}  // namespace hero
