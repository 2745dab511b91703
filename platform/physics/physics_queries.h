#pragma once

#include <optional>
#include <vector>

#include "platform/physics/physics_types.h"

class btCollisionWorld;

// Internal to platform/physics: ray and sweep queries against the colliders in a Bullet world.
// PhysicsWorld exposes them; disabled colliders are not in the Bullet world and so never hit.
namespace platform {

std::optional<RaycastHit> raycastClosest(const btCollisionWorld& world, const Ray& ray);
// Every collider the ray crosses, once each at its nearest point, nearest first (ties by id).
std::vector<RaycastHit> raycastEvery(const btCollisionWorld& world, const Ray& ray);
// Triggers never stop a sweep; neither do surfaces the shape is already moving away from or
// along, so a shape resting on a floor or against a wall can slide.
std::optional<SweepHit> sweepCapsuleClosest(const btCollisionWorld& world,
                                            const CapsuleSweep& sweep);

}  // namespace platform
