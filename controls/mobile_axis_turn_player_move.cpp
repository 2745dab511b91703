/*
 * Feeds one joystick into the axis mover, where x becomes a turn and y the animated speed. The
 * same inputs decide whether the follow camera may pinch to zoom.
 */
#include "controls/mobile_axis_turn_player_move.h"

#include "controls/jump_button.h"
#include "hero/mobile_arpg_follow_camera_controller.h"
#include "platform/animation/animator.h"
#include "platform/core/engine.h"

REALM_DESCRIBE(MobileAxisTurnPlayerMove) {
    describeAxis(type);
    type.field("joystick", &MobileAxisTurnPlayerMove::joystick)
        .field("jumpButton", &MobileAxisTurnPlayerMove::jumpButton)
        .field("cameraController", &MobileAxisTurnPlayerMove::cameraController);
}

platform::Vec2 MobileAxisTurnPlayerMove::readInputs() {
    MyJoystick* stick = joystick.get();
    return stick ? stick->position : platform::Vec2{};
}

bool MobileAxisTurnPlayerMove::jumpPressed() {
    return anyTouchOn(engine(), jumpButton);
}

void MobileAxisTurnPlayerMove::turn(platform::Vec2 inputs, float dt) {
    turnAboutUp(transform(), dt * inputs.x * static_cast<float>(rotationSpeed));
    // The camera found is kept in the field, so the search is repeated only while there is none.
    if (!cameraController)
        cameraController = platform::Ref<MobileARPGFollowCameraController>(
            engine().findFirst<MobileARPGFollowCameraController>());
    // Compared with exact zero: even 0.01 on either axis switches the pinch off, and a centred
    // stick switches it on again.
    if (MobileARPGFollowCameraController* camera = cameraController.get())
        camera->pinchZoom = inputs.x == 0 && inputs.y == 0;
}

void MobileAxisTurnPlayerMove::animate(platform::Animator& animator, platform::Vec2 inputs) {
    animator.setFloat("speed", inputs.y);
}
