/*
 * Runs the shared movement frame and calls the derived controllers for input, turn and animation.
 * moveDirection is a velocity that lasts between frames: rebuilt on the ground, only pulled down
 * by gravity in the air.
 */
#include "controls/axis_player_move_base.h"

#include <cmath>

#include "hero/run_to_target.h"
#include "platform/animation/animator.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/physics/character_controller.h"

// Input (1, 1) lies at 45 degrees, so each part becomes about 0.71 and the length 1; (1, 0) is
// unchanged.
platform::Vec2 circleScaled(platform::Vec2 in) {
    float a = std::atan2(in.y, in.x);
    return {in.x * std::fabs(std::cos(a)), in.y * std::fabs(std::sin(a))};
}

void turnAboutUp(platform::Transform& transform, float degrees) {
    // Multiplying from the left turns about the world's vertical, even if the character is tilted.
    transform.setRotation(platform::Quat::angleAxis(degrees, {0, 1, 0}) * transform.rotation());
}

platform::CharacterController* AxisPlayerMoveBase::body() const {
    return object().getComponent<platform::CharacterController>();
}

void AxisPlayerMoveBase::onStart() {
    if (needsCamera())
        myCamera = hero::findMainCamera(engine());
    if (!body())
        platform::log::error("the character '" + object().path() +
                             "' has no CharacterController; add one so that it can move");
    if (platform::Animator* a = hero::findAnimator(object()))
        animator_ = platform::Ref<platform::Animator>(a);
}

void AxisPlayerMoveBase::onFrame() {
    platform::CharacterController* controller = body();
    if (!controller)
        return;
    float dt = engine().clock().frameTime();
    beforeMove(dt);
    platform::Vec2 inputs = readInputs();
    // The rebuild also resets the fall speed gathered in the air.
    if (controller->isGrounded()) {
        platform::Vec2 in = strafes() ? circleScaled(inputs) : platform::Vec2{0, inputs.y};
        moveDirection = transform().transformDirection({in.x, 0, in.y}) * moveSpeed;
        if (jumpPressed())
            moveDirection.y = jumpSpeed;
    }
    // A jump at 8 with gravity 20 and 0.02 s leaves at 7.6, rising 0.152 this frame.
    moveDirection.y -= gravity * dt;
    turn(inputs, dt);
    if (platform::Animator* a = animator_.get())
        animate(*a, inputs);
    controller->Move(moveDirection * dt);
}
