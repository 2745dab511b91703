#pragma once

#include "controls/mouse_camera_base.h"

// Follows the hero from behind like the map camera, with the wheel to zoom and the middle
// button with the mouse to tilt.
class ARPGFollowCameraController : public MouseCameraBase {
    REALM_BEHAVIOUR(ARPGFollowCameraController)
public:
    float rotationDamping = 3;

    ARPGFollowCameraController() { camXAngle = 15; }

    void onAfterFrame() override;
};
