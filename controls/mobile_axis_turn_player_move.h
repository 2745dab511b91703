#pragma once

#include "controls/axis_player_move_base.h"
#include "controls/my_joystick.h"
#include "hero/mobile_arpg_follow_camera_controller.h"

// One stick: up and down move the character forward and back, left and right turn it; a finger
// on the jump button jumps. The camera pinches to zoom only while the stick is at rest, so the
// stick finger and a second one do not zoom by mistake.
class MobileAxisTurnPlayerMove : public AxisPlayerMoveBase {
    REALM_BEHAVIOUR(MobileAxisTurnPlayerMove)
public:
    platform::Ref<MyJoystick> joystick;
    platform::Ref<platform::Image> jumpButton;
    // The follow camera whose pinch zoom the stick switches; the scene's first one when empty.
    platform::Ref<MobileARPGFollowCameraController> cameraController;

    MobileAxisTurnPlayerMove() { rotationSpeed = 120; }

protected:
    platform::Vec2 readInputs() override;
    bool jumpPressed() override;
    bool strafes() const override { return false; }
    bool needsCamera() const override { return false; }
    void turn(platform::Vec2 inputs, float dt) override;
    void animate(platform::Animator& animator, platform::Vec2 inputs) override;
};
