#pragma once

#include "controls/axis_player_move_base.h"

// Keyboard axes move the character up, down, left and right as the camera sees it; its figure
// (myRotationObject) turns toward where it goes.
class AxisPlayerMove : public AxisPlayerMoveBase {
    REALM_BEHAVIOUR(AxisPlayerMove)
public:
    platform::ObjectRef myRotationObject;

protected:
    platform::Vec2 readInputs() override;
    bool jumpPressed() override;
    void beforeMove(float dt) override;
    void turn(platform::Vec2 inputs, float dt) override;
    void animate(platform::Animator& animator, platform::Vec2 inputs) override;
};
