#pragma once

#include "controls/axis_player_move_base.h"

// The vertical axis moves the character forward and back, the horizontal one turns it.
class AxisTurnPlayerMove : public AxisPlayerMoveBase {
    REALM_BEHAVIOUR(AxisTurnPlayerMove)
public:
    AxisTurnPlayerMove() { rotationSpeed = 120; }

protected:
    platform::Vec2 readInputs() override;
    bool jumpPressed() override;
    bool strafes() const override { return false; }
    bool needsCamera() const override { return false; }
    void turn(platform::Vec2 inputs, float dt) override;
    void animate(platform::Animator& animator, platform::Vec2 inputs) override;
};
