/*
 * Checks that a character can move, then leaves the sweep and slide to the physics system and
 * keeps the resulting flags for later queries.
 */
#include "platform/physics/character_controller.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/physics/physics_system.h"

namespace platform {

REALM_DESCRIBE(CharacterController) {
    type.field("radius", &CharacterController::radius)
        .field("height", &CharacterController::height)
        .field("center", &CharacterController::center)
        .field("stepOffset", &CharacterController::stepOffset)
        .field("slopeLimit", &CharacterController::slopeLimit)
        .field("skinWidth", &CharacterController::skinWidth);
}

int CharacterController::Move(Vec3 motion) {
    auto* physics = engine().system<PhysicsSystem>();
    if (!physics || colliderId() == kNoCollider || !isActiveAndEnabled()) {
        log::error("physics: Move on the CharacterController of '" + object().path() +
                   "', which is switched off or inactive; it stays where it is. Enable it "
                   "(and its object) before moving it");
        // Clearing the flags makes isGrounded() false after a refused move, instead of repeating
        // an older answer.
        flags_ = kCollidedNone;
        return flags_;
    }
    // These flags stand until the next Move, so isGrounded() describes the last call, not the
    // present surroundings.
    flags_ = physics->moveCharacter(*this, motion);
    return flags_;
}

}  // namespace platform
