#pragma once

#include <optional>
#include <vector>

#include "platform/physics/physics_types.h"

namespace platform {

class Collider;
class Engine;
class Object;

struct PhysicsHit {
    Vec3 point;
    Vec3 normal;
    float distance = 0;
    Collider* collider = nullptr;  // valid during this frame only, like the object
    Object* object = nullptr;
};

// Queries for game code. They see colliders where the last physics step left them (and
// character controllers where their last Move left them); call
// engine.system<PhysicsSystem>()->syncColliders() first to include this frame's moves by code.
// Layer masks have bit n set for layer n (layerBit(n)); triggers are skipped unless asked for.
class Physics {
public:
    static std::optional<PhysicsHit> raycast(Engine& engine, Vec3 origin, Vec3 direction,
                                             float maxDistance = 10000.0f,
                                             std::uint32_t layerMask = kAllLayers,
                                             bool hitTriggers = false);
    // Every collider along the ray, nearest first, each once.
    static std::vector<PhysicsHit> raycastAll(Engine& engine, Vec3 origin, Vec3 direction,
                                              float maxDistance = 10000.0f,
                                              std::uint32_t layerMask = kAllLayers,
                                              bool hitTriggers = false);
};

}  // namespace platform
