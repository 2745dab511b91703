#pragma once

#include "controls/axis_player_move_base.h"

// Keyboard axes move and strafe the character; the mouse turns it.
class AxisMousePlayerMove : public AxisPlayerMoveBase {
    REALM_BEHAVIOUR(AxisMousePlayerMove)
public:
    AxisMousePlayerMove() { rotationSpeed = 100; }

protected:
    platform::Vec2 readInputs() override;
    bool jumpPressed() override;
    void turn(platform::Vec2 inputs, float dt) override;
    void animate(platform::Animator& animator, platform::Vec2 inputs) override;
};
