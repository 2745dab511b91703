/*
 * Supplies AxisPlayerMoveBase with keyboard movement and a mouse turn, and feeds the raw inputs to
 * the animator.
 */
#include "controls/axis_mouse_player_move.h"

#include "platform/animation/animator.h"
#include "platform/core/engine.h"

REALM_DESCRIBE(AxisMousePlayerMove) {
    describeAxis(type);
}

platform::Vec2 AxisMousePlayerMove::readInputs() {
    const platform::Input& input = engine().input();
    return {input.axis("Horizontal"), input.axis("Vertical")};
}

bool AxisMousePlayerMove::jumpPressed() {
    return engine().input().axis("Jump") > 0;
}

void AxisMousePlayerMove::turn(platform::Vec2, float dt) {
    // The inputs are ignored here, as they already strafe. At speed 100, a mouse axis of 0.5 over
    // 0.02 s turns 1 degree.
    turnAboutUp(transform(),
                dt * engine().input().axis("Mouse X") * static_cast<float>(rotationSpeed));
}

void AxisMousePlayerMove::animate(platform::Animator& animator, platform::Vec2 inputs) {
    animator.setFloat("speed", inputs.y);
    animator.setFloat("strafe", inputs.x);
}
