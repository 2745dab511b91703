#pragma once

#include "platform/physics/collider.h"

namespace platform {

// An upright capsule moved by Move() instead of by physics: it slides along walls, steps over
// bumps up to stepOffset high and reports what it touched. Other colliders and triggers see it
// like any collider; it never takes a Rigidbody.
class CharacterController : public Collider {
    REALM_BEHAVIOUR(CharacterController)
public:
    float radius = 0.5f;
    float height = 2.0f;
    Vec3 center;
    float stepOffset = 0.3f;
    // Steepest ground, in degrees, that still counts as ground.
    float slopeLimit = 45.0f;
    float skinWidth = 0.01f;

    ColliderShape shape() const override { return CapsuleShape{radius, height, center}; }

    // Moves by `motion` (a displacement: include gravity to keep to the ground); returns the
    // or-ed kCollidedSides (1), kCollidedAbove (2) and kCollidedBelow (4) of this move.
    int Move(Vec3 motion);
    // The last move touched ground below.
    bool isGrounded() const { return (flags_ & kCollidedBelow) != 0; }
    int collisionFlags() const { return flags_; }

protected:
    bool takesBody() const override { return false; }

private:
    friend class PhysicsSystem;
    int flags_ = kCollidedNone;
};

}  // namespace platform
