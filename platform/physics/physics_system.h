#pragma once

#include <map>
#include <vector>

#include "platform/core/engine_system.h"
#include "platform/physics/physics_world.h"

namespace platform {

class CharacterController;
class Collider;
class Object;
class Rigidbody;

// Keeps a PhysicsWorld in step with the scene. Before every physics step it takes each enabled
// collider's pose from its object's transform (world position, rotation, scale), its layer from
// the object and its shape from its fields, and Rigidbody fields and forces into the world; it
// then advances the world and moves the objects of dynamic bodies. After the step it delivers
// trigger events to every behaviour of both objects, with the other side's collider and object.
//
// Leaving: a collider that is disabled, or whose object goes inactive, leaves its volumes at
// the next physics step (both sides hear it). A collider whose object is removed leaves at
// once, while that object still exists; only the side that stays hears it, and nobody does
// when both go (a scene unloading ends every pair in silence).
class PhysicsSystem : public EngineSystem {
public:
    explicit PhysicsSystem(Engine& engine);
    ~PhysicsSystem() override;

    PhysicsWorld& world() { return world_; }
    const PhysicsWorld& world() const { return world_; }

    void physicsStep(float dt) override;
    void afterPhysicsStep() override;

    // Takes every collider's transform and fields now. Queries between physics steps otherwise
    // see colliders where the last step left them (character moves excepted).
    void syncColliders();

    // The collider component a world collider belongs to, from its user value.
    static Collider* colliderOf(std::uint64_t userValue);

    // Called by the components.
    void colliderEnabled(Collider& collider);
    void colliderDisabled(Collider& collider);
    void colliderRemoved(Collider& collider);
    void bodyEnabled(Rigidbody& body);
    void bodyDisabled(Rigidbody& body);
    void bodyStopped(Rigidbody& body);
    int moveCharacter(CharacterController& character, Vec3 motion);

private:
    void syncCollider(Collider& collider);
    void syncBody(Rigidbody& body);
    void bindBody(Rigidbody& body);
    void readBackBodies();

    PhysicsWorld world_;
    // In the order they were added (ids only grow), which is the order they are synced in.
    std::vector<Collider*> colliders_;
    std::vector<Rigidbody*> bodies_;  // enabled, in the order they were enabled
};

}  // namespace platform
