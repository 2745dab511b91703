/*
 * Answers ray queries from game code by passing them to the PhysicsSystem's world and turning each
 * hit back into a collider and its object. An engine without a PhysicsSystem gives no hits rather
 * than an error.
 */
#include "platform/physics/physics.h"

#include "platform/core/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_system.h"

namespace platform {
namespace {

PhysicsHit fromWorld(const RaycastHit& hit) {
    // The user value is the collider's address, stored when PhysicsSystem added it to the world,
    // so it leads to a usable pointer only while that collider exists.
    Collider* collider = PhysicsSystem::colliderOf(hit.userValue);
    return {hit.point, hit.normal, hit.distance, collider, &collider->object()};
}

}  // namespace

std::optional<PhysicsHit> Physics::raycast(Engine& engine, Vec3 origin, Vec3 direction,
                                           float maxDistance, std::uint32_t layerMask,
                                           bool hitTriggers) {
    auto* physics = engine.system<PhysicsSystem>();
    if (!physics) {
        return std::nullopt;
    }
    auto hit = physics->world().raycast({origin, direction, maxDistance, layerMask, hitTriggers});
    if (!hit) {
        return std::nullopt;
    }
    return fromWorld(*hit);
}

std::vector<PhysicsHit> Physics::raycastAll(Engine& engine, Vec3 origin, Vec3 direction,
                                            float maxDistance, std::uint32_t layerMask,
                                            bool hitTriggers) {
    std::vector<PhysicsHit> hits;
    if (auto* physics = engine.system<PhysicsSystem>()) {
        for (const RaycastHit& hit : physics->world().raycastAll(
                 {origin, direction, maxDistance, layerMask, hitTriggers})) {
            // Hits keep the order in which the world returned them.
            hits.push_back(fromWorld(hit));
        }
    }
    return hits;
}

}  // namespace platform
