/*
 * Registers the body's fields and passes its life cycle on to the physics system. Forces are only
 * added up here, for that system to take. Each call to it is skipped when the engine has none.
 */
#include "platform/physics/rigidbody.h"

#include "platform/core/engine.h"
#include "platform/physics/physics_system.h"

namespace platform {

REALM_DESCRIBE(Rigidbody) {
    type.field("mass", &Rigidbody::mass)
        .field("velocity", &Rigidbody::velocity)
        .field("isKinematic", &Rigidbody::isKinematic)
        .field("useGravity", &Rigidbody::useGravity);
    type.operation("Stop", &Rigidbody::Stop);
}

void Rigidbody::AddForce(Vec3 force) {
    pendingForce_ += force;
}

void Rigidbody::Stop() {
    isKinematic = true;
    velocity = {};
    // Forces added before the stop are dropped along with the velocity; the fields are all set
    // before bodyStopped receives the body.
    pendingForce_ = {};
    if (auto* physics = engine().system<PhysicsSystem>()) {
        physics->bodyStopped(*this);
    }
}

void Rigidbody::onEnabled() {
    if (auto* physics = engine().system<PhysicsSystem>()) {
        physics->bodyEnabled(*this);
    }
}

void Rigidbody::onDisabled() {
    if (auto* physics = engine().system<PhysicsSystem>()) {
        physics->bodyDisabled(*this);
    }
}

void Rigidbody::onRemoved() {
    if (auto* physics = engine().system<PhysicsSystem>()) {
        physics->bodyDisabled(*this);
    }
}

}  // namespace platform
