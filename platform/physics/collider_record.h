#pragma once

#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <memory>

#include "platform/physics/collider_shape_builder.h"
#include "platform/physics/physics_types.h"

// Internal to platform/physics: what the world keeps for one collider.
namespace platform {

struct ColliderRecord {
    ColliderId id = kNoCollider;
    ColliderShape shape;
    Pose pose;
    int layer = 0;
    bool trigger = false;
    bool enabled = true;
    std::uint64_t userValue = 0;

    BuiltShape built;
    // Every collider is a Bullet rigid body: of zero mass while it has no body of ours, which
    // Bullet treats as static, so attaching a body never swaps the object.
    std::unique_ptr<btRigidBody> object;
    bool inWorld = false;
    // Set whenever the collider is placed, reshaped or put back in the world, and cleared after
    // each step: trigger pairs of colliders that stayed put keep the last step's answer.
    bool moved = true;
    // The box the broadphase holds for a collider moved by code: wider than the collider, so
    // most moves stay inside it and leave Bullet's tree as it is.
    btVector3 heldMin{0, 0, 0}, heldMax{0, 0, 0};
    bool held = false;

    bool hasBody = false;
    float mass = 1;
    bool kinematic = false;
    bool useGravity = true;

    bool dynamic() const { return hasBody && !kinematic; }
    bool mayHaveMoved() const { return moved || dynamic(); }
};

inline ColliderRecord* recordOf(const btCollisionObject* object) {
    return static_cast<ColliderRecord*>(object->getUserPointer());
}

}  // namespace platform
