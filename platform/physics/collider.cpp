/*
 * Passes a collider's enabling, disabling and removal on to the engine's PhysicsSystem, which does
 * the work; when the engine has no such system, all three do nothing.
 */
#include "platform/physics/collider.h"

#include "platform/core/engine.h"
#include "platform/physics/physics_system.h"

namespace platform {

void Collider::onEnabled() {
    if (auto* physics = engine().system<PhysicsSystem>()) {
        physics->colliderEnabled(*this);
    }
}

void Collider::onDisabled() {
    if (auto* physics = engine().system<PhysicsSystem>()) {
        physics->colliderDisabled(*this);
    }
}

void Collider::onRemoved() {
    if (auto* physics = engine().system<PhysicsSystem>()) {
        physics->colliderRemoved(*this);
    }
}

}  // namespace platform
