#pragma once

#include "controls/axis_player_move_base.h"

// Keyboard axes move and strafe the character, which faces the ground under the mouse.
class AxisMouseTopDownPlayerMove : public AxisPlayerMoveBase {
    REALM_BEHAVIOUR(AxisMouseTopDownPlayerMove)
public:
    float rayCastDistance = 500;
    // The layers the mouse ray ignores; inverted once at start into the layers it tests.
    int layerMask = 1 << 7;

    void onStart() override;

protected:
    platform::Vec2 readInputs() override;
    bool jumpPressed() override;
    void turn(platform::Vec2 inputs, float dt) override;
    void animate(platform::Animator& animator, platform::Vec2 inputs) override;
};
