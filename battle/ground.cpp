/*
 * Casts a ray straight down past units and projectiles and returns the point it hits, or nothing.
 */
#include "battle/ground.h"

#include "platform/core/engine.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_system.h"

namespace battle {

std::optional<platform::Vec3> castDown(platform::Engine& engine, platform::Vec3 from, float length,
                                       bool sync) {
    if (sync) {
        if (auto* physics = engine.system<platform::PhysicsSystem>())
            physics->syncColliders();
    }
    // Inverting the two layer bits, 8 and 9, leaves every other layer in the mask.
    auto hit = platform::Physics::raycast(
        engine, from, {0, -1, 0}, length,
        ~(platform::layerBit(kUnitLayer) | platform::layerBit(kProjectileLayer)));
    if (!hit)
        return std::nullopt;
    return hit->point;
}

}  // namespace battle
