/*
 * Supplies the axis mover with touch input: one stick gives the movement, the other the turn, and
 * an image the jump. A stick that is not set reads as centred.
 */
#include "controls/mobile_axis_mouse_player_move.h"

#include "controls/jump_button.h"
#include "platform/animation/animator.h"
#include "platform/core/engine.h"

REALM_DESCRIBE(MobileAxisMousePlayerMove) {
    describeAxis(type);
    type.field("leftJoystick", &MobileAxisMousePlayerMove::leftJoystick)
        .field("rightJoystick", &MobileAxisMousePlayerMove::rightJoystick)
        .field("jumpButton", &MobileAxisMousePlayerMove::jumpButton);
}

platform::Vec2 MobileAxisMousePlayerMove::readInputs() {
    MyJoystick* stick = leftJoystick.get();
    return stick ? stick->position : platform::Vec2{};
}

bool MobileAxisMousePlayerMove::jumpPressed() {
    return anyTouchOn(engine(), jumpButton);
}

// The movement inputs are ignored here. With rotationSpeed 100, dt 0.02 and the right stick at x =
// 0.5, the turn is 1.
void MobileAxisMousePlayerMove::turn(platform::Vec2, float dt) {
    if (MyJoystick* stick = rightJoystick.get())
        turnAboutUp(transform(), dt * stick->position.x * static_cast<float>(rotationSpeed));
}

void MobileAxisMousePlayerMove::animate(platform::Animator& animator, platform::Vec2 inputs) {
    animator.setFloat("speed", inputs.y);
    animator.setFloat("strafe", inputs.x);
}
