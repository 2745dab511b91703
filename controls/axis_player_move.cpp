/*
 * Aligns the character with the camera's heading, so the base's move in the character's frame
 * becomes a move as seen on screen. The visible figure is turned separately, in local space,
 * toward the inputs.
 */
#include "controls/axis_player_move.h"

#include "platform/animation/animator.h"
#include "platform/core/engine.h"

REALM_DESCRIBE(AxisPlayerMove) {
    describeAxis(type);
    type.field("myRotationObject", &AxisPlayerMove::myRotationObject);
}

platform::Vec2 AxisPlayerMove::readInputs() {
    const platform::Input& input = engine().input();
    return {input.axis("Horizontal"), input.axis("Vertical")};
}

bool AxisPlayerMove::jumpPressed() {
    return engine().input().axis("Jump") > 0;
}

void AxisPlayerMove::beforeMove(float) {
    platform::Object* camera = myCamera.get();
    if (!camera)
        return;
    // The camera's heading only: its pitch and roll parts dropped.
    platform::Quat q = camera->transform().rotation();
    // This must run before the base turns inputs into moveDirection, since that uses the rotation
    // set here.
    q.x = 0;
    q.z = 0;
    transform().setRotation(q.normalized());
}

void AxisPlayerMove::turn(platform::Vec2 inputs, float dt) {
    platform::Object* figure = myRotationObject.get();
    if (!figure || (moveDirection.x == 0 && moveDirection.z == 0))
        return;
    // In the air moveDirection keeps its takeoff value while the inputs may be zero, hence this
    // second test.
    platform::Vec3 toward{inputs.x, 0, inputs.y};
    if (toward.lengthSquared() < 1e-6f)
        return;
    platform::Quat facing = platform::Quat::lookRotation(toward.normalized());
    // Input (1, 0) aims at the parent's +x. At speed 8 and 0.02 s, 0.16 of the remaining angle is
    // covered.
    figure->transform().setLocalRotation(platform::Quat::slerp(
        figure->transform().localRotation(), facing, dt * static_cast<float>(rotationSpeed)));
}

void AxisPlayerMove::animate(platform::Animator& animator, platform::Vec2) {
    animator.setBool("run", moveDirection.x != 0 || moveDirection.z != 0);
}
