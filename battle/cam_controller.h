#pragma once

#include "platform/core/behaviour.h"

namespace battle {

class CharacterPlacement;

// The desktop battle camera: "a"/"d" slide it sideways, "w"/"s" up and down, the middle mouse
// button turns it, the wheel moves it forward and back. It stands still while the placement's
// 2D grid panel shows, and keeps moving while the game is paused.
class CamController : public platform::Behaviour {
    REALM_BEHAVIOUR(CamController)
public:
    // Shared by every camera of this kind; the options menu sets them from the stored
    // "camMoveSpeed", "camZoomSpeed", "camMouseSensitivity" and "camClampAngle".
    static float movespeed;
    static float zoomSpeed;
    static float mouseSensitivity;
    static float clampAngle;

    float rotationY = 0;
    float rotationX = 0;
    float timescale = 0;
    platform::Ref<CharacterPlacement> characterPlacer;

    void rotateCamera(float mouseX, float mouseY);

    void onStart() override;
    void onFrame() override;
};

}  // namespace battle
