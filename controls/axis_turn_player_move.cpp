/*
 * Drives AxisPlayerMoveBase without strafing or a camera: the base drops the horizontal input from
 * the move, leaving it to turn the character.
 */
#include "controls/axis_turn_player_move.h"

#include "platform/animation/animator.h"
#include "platform/core/engine.h"

REALM_DESCRIBE(AxisTurnPlayerMove) {
    describeAxis(type);
}

platform::Vec2 AxisTurnPlayerMove::readInputs() {
    const platform::Input& input = engine().input();
    return {input.axis("Horizontal"), input.axis("Vertical")};
}

bool AxisTurnPlayerMove::jumpPressed() {
    return engine().input().axis("Jump") > 0;
}

void AxisTurnPlayerMove::turn(platform::Vec2 inputs, float dt) {
    // At speed 120 a fully held axis turns 120 degrees a second, also in the air.
    turnAboutUp(transform(), dt * inputs.x * static_cast<float>(rotationSpeed));
}

void AxisTurnPlayerMove::animate(platform::Animator& animator, platform::Vec2 inputs) {
    animator.setFloat("speed", inputs.y);
}
