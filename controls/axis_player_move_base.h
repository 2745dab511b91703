#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/math.h"

namespace platform {
class Animator;
class CharacterController;
}  // namespace platform

// What every axis controller shares: two movement inputs become a move in the character's own
// frame while it stands on the ground (kept as it was in the air), a jump, gravity each frame,
// then the controller's own turn and animation, and the move.
class AxisPlayerMoveBase : public platform::Behaviour {
public:
    float moveSpeed = 6;
    int rotationSpeed = 8;
    float gravity = 20;
    float jumpSpeed = 8;
    platform::Vec3 moveDirection;
    platform::ObjectRef myCamera;

    void onStart() override;
    void onFrame() override;

protected:
    // Movement along the character's x (sideways, or the turn) and z (forward).
    virtual platform::Vec2 readInputs() = 0;
    virtual bool jumpPressed() = 0;
    // Sideways moves and their diagonal scaling; the turning variants move along z only.
    virtual bool strafes() const { return true; }
    virtual bool needsCamera() const { return true; }
    // Before the move is worked out (a turn that sets the frame the inputs are read in).
    virtual void beforeMove(float /*dt*/) {}
    virtual void turn(platform::Vec2 inputs, float dt) = 0;
    virtual void animate(platform::Animator& animator, platform::Vec2 inputs) = 0;

    platform::CharacterController* body() const;

    template <class T>
    static void describeAxis(platform::TypeBuilder<T>& type) {
        type.field("moveSpeed", &AxisPlayerMoveBase::moveSpeed)
            .field("rotationSpeed", &AxisPlayerMoveBase::rotationSpeed)
            .field("gravity", &AxisPlayerMoveBase::gravity)
            .field("jumpSpeed", &AxisPlayerMoveBase::jumpSpeed);
    }

private:
    platform::Ref<platform::Animator> animator_;
};

// Scales inputs onto the unit circle's axes, so a diagonal is no faster than a straight line.
platform::Vec2 circleScaled(platform::Vec2 inputs);
// Turns the character about the vertical axis by `degrees`.
void turnAboutUp(platform::Transform& transform, float degrees);
