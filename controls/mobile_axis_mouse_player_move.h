#pragma once

#include "controls/axis_player_move_base.h"
#include "controls/my_joystick.h"

// Twin sticks: the left joystick moves and strafes the character, the right one turns it; a
// finger on the jump button jumps.
class MobileAxisMousePlayerMove : public AxisPlayerMoveBase {
    REALM_BEHAVIOUR(MobileAxisMousePlayerMove)
public:
    platform::Ref<MyJoystick> leftJoystick;
    platform::Ref<MyJoystick> rightJoystick;
    platform::Ref<platform::Image> jumpButton;

    MobileAxisMousePlayerMove() { rotationSpeed = 100; }

protected:
    platform::Vec2 readInputs() override;
    bool jumpPressed() override;
    void turn(platform::Vec2 inputs, float dt) override;
    void animate(platform::Animator& animator, platform::Vec2 inputs) override;
};
