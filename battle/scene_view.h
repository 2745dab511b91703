#pragma once

#include <optional>

#include "platform/core/math.h"

namespace platform {
class Engine;
class Object;
}  // namespace platform

namespace battle {

struct PointerRay {
    platform::Vec3 origin;
    platform::Vec3 direction;
};

// The ray from the main camera through the pointer (the mouse, or the first touch); nothing
// without a camera.
std::optional<PointerRay> pointerRay(platform::Engine& engine);
// Where the main camera stands, or nothing without one.
std::optional<platform::Vec3> mainCameraPosition(platform::Engine& engine);
// Every drawn part under the object takes the colour, drawn see-through
// ("Unlit/UnlitAlphaWithFade").
void tintRenderers(platform::Object& object, platform::Color color);
// The same, keeping each part's own colour with its alpha set to the mean of r, g and b times
// `alphaFactor`: the preview unit.
void fadeRenderers(platform::Object& object, float alphaFactor);

// A cube without a collider under `parent` at the world point, drawn see-through in the colour
// (the 3D border posts).
platform::Object& makeCube(platform::Engine& engine, platform::Object& parent,
                           platform::Vec3 position, platform::Vec3 scale, platform::Color color);

}  // namespace battle
