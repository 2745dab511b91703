#pragma once

#include <cstdint>
#include <string>

#include "platform/core/behaviour.h"
#include "platform/physics/physics_types.h"

namespace platform {

class PhysicsSystem;
class Rigidbody;

// The base of every collider component. The collider takes its pose from its object's
// transform (world position, rotation and scale) and its layer from the object's layer; the
// PhysicsSystem keeps the physics world in step with both before every physics step.
class Collider : public Behaviour {
public:
    // A trigger reports what overlaps it and stops nothing.
    bool isTrigger = false;

    // The shape in the object's space, before scale.
    virtual ColliderShape shape() const = 0;
    // Empty when the fields make a usable shape; otherwise what is wrong, for the log.
    virtual std::string problem() const { return {}; }
    // The collider's handle in the physics world; kNoCollider until it is first enabled.
    ColliderId colliderId() const { return id_; }

    void onEnabled() override;
    void onDisabled() override;
    void onRemoved() override;

protected:
    // Whether shape() changed since the world last took it; meshes answer without copying.
    virtual bool shapeChanged() const { return !(shape() == syncedShape_); }
    virtual void shapeTaken(const ColliderShape& shape) { syncedShape_ = shape; }
    // Character controllers move themselves and never carry a Rigidbody.
    virtual bool takesBody() const { return true; }

private:
    friend class PhysicsSystem;
    ColliderId id_ = kNoCollider;
    ColliderShape syncedShape_;
    Pose syncedPose_;
    std::uint64_t syncedAt_ = 0;  // the transform stamp syncedPose_ was taken at
    int syncedLayer_ = 0;
    bool syncedTrigger_ = false;
    bool inWorld_ = false;  // added and switched on, as the physics world has it
    Rigidbody* body_ = nullptr;
};

}  // namespace platform
