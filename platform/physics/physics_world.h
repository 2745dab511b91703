#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/physics/physics_types.h"

namespace platform {

// A standalone Bullet world of colliders, optional rigid bodies on them, and triggers.
//
// Colliders are addressed by ColliderId. A collider without a body stays where its pose puts it
// (code moves it with setPose); a dynamic body is moved by step() and its pose is read back with
// pose(). Switching a collider off or removing it takes it out of every query at once; the
// trigger pairs it was in report Leave at the next step, as do pairs that simply stop overlapping.
//
// Calls with an id the world does not know (never made, or removed) log an error and do nothing;
// getters then return defaults.
class PhysicsWorld {
public:
    static constexpr float kFixedStep = 0.02f;
    static constexpr float kGravity = -9.81f;

    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Returns kNoCollider, after logging why, when the shape or layer is unusable.
    ColliderId addCollider(const ColliderDesc& desc);
    void removeCollider(ColliderId id);
    // Removes the collider and ends its trigger pairs now: their Leave events are returned here
    // (sorted) and not reported by the next step. For owners that will be gone by then.
    std::vector<TriggerEvent> removeColliderNow(ColliderId id);
    bool contains(ColliderId id) const;
    std::size_t colliderCount() const;

    // A bad shape logs an error and keeps the old one.
    void setShape(ColliderId id, const ColliderShape& shape);
    const ColliderShape* shape(ColliderId id) const;
    // Teleports the collider (and its body, velocity kept).
    void setPose(ColliderId id, const Pose& pose);
    Pose pose(ColliderId id) const;
    // Where the shape's centre is in the world (pose plus the shape's scaled, turned centre).
    Vec3 worldCentre(ColliderId id) const;
    void setEnabled(ColliderId id, bool enabled);
    bool enabled(ColliderId id) const;
    void setLayer(ColliderId id, int layer);
    int layer(ColliderId id) const;
    void setTrigger(ColliderId id, bool trigger);
    bool isTrigger(ColliderId id) const;
    void setUserValue(ColliderId id, std::uint64_t value);
    std::uint64_t userValue(ColliderId id) const;

    // Rigid bodies. Meshes are static ground and take no body.
    void attachBody(ColliderId id, const BodyDesc& body);
    void detachBody(ColliderId id);
    bool hasBody(ColliderId id) const;
    void setMass(ColliderId id, float mass);
    float mass(ColliderId id) const;
    // A kinematic body ignores forces and follows setPose; its velocity is what that motion
    // implies, so setting it does nothing lasting.
    void setVelocity(ColliderId id, Vec3 velocity);
    Vec3 velocity(ColliderId id) const;
    void setKinematic(ColliderId id, bool kinematic);
    bool isKinematic(ColliderId id) const;
    void setUseGravity(ColliderId id, bool useGravity);
    bool usesGravity(ColliderId id) const;
    // Acts during the next step only: velocity += force / mass * dt. Ignored by kinematic bodies.
    void addForce(ColliderId id, Vec3 force);
    // Velocity zero and no longer moved by physics: the body becomes kinematic.
    void stop(ColliderId id);

    void setGravity(Vec3 gravity);
    Vec3 gravity() const;

    // Advances bodies by dt, then finds trigger overlaps and builds this step's events.
    void step(float dt = kFixedStep);
    const std::vector<TriggerEvent>& triggerEvents() const;

    std::optional<RaycastHit> raycast(const Ray& ray) const;
    std::vector<RaycastHit> raycastAll(const Ray& ray) const;
    std::optional<SweepHit> sweepCapsule(const CapsuleSweep& sweep) const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace platform
