#pragma once

#include <optional>

#include "platform/core/math.h"

namespace platform {
class Engine;
}

namespace battle {

// Units and projectiles live on their own layers; the ground casts look through them.
inline constexpr int kUnitLayer = 8;
inline constexpr int kProjectileLayer = 9;

// Where a ray cast straight down from `from` over `length` units first meets a collider, or
// nothing. Placement, spawning and wandering all find the ground this way. `sync` first takes
// this frame's moves and newly made colliders into the physics world (set-up casts need it;
// casts inside a physics step see the world as the last step left it).
std::optional<platform::Vec3> castDown(platform::Engine& engine, platform::Vec3 from,
                                       float length = 1000.0f, bool sync = false);

}  // namespace battle
