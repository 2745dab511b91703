#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/math.h"

namespace platform {

class Collider;
class PhysicsSystem;

// Puts the first collider of its object (box, sphere or capsule) under physics: a dynamic body
// moves its object after every physics step; a kinematic one follows its object like any
// collider and pushes dynamic bodies aside. Fields may be changed at any time; they reach the
// world before the next physics step.
class Rigidbody : public Behaviour {
    REALM_BEHAVIOUR(Rigidbody)
public:
    float mass = 1.0f;
    // Read back after every physics step; a value written by code is taken at the next step.
    Vec3 velocity;
    bool isKinematic = false;
    bool useGravity = true;

    // Pushes during the next physics step only: velocity += force / mass * 0.02 s.
    void AddForce(Vec3 force);
    // Velocity zero and no longer moved by physics: the body becomes kinematic, so it follows
    // its object from now on (parent it to what it hit and it stays stuck there).
    void Stop();

    void onEnabled() override;
    void onDisabled() override;
    void onRemoved() override;

private:
    friend class PhysicsSystem;
    Collider* collider_ = nullptr;
    Vec3 pendingForce_;
    Vec3 syncedVelocity_;
    float syncedMass_ = 0;
    bool syncedKinematic_ = false;
    bool syncedGravity_ = true;
};

}  // namespace platform
