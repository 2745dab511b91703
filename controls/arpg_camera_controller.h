#pragma once

#include "controls/mouse_camera_base.h"

// A free top-down camera: it circles the hero and tilts with the middle button held, and the
// wheel zooms. A drag moves one angle at a time, the one of the larger mouse axis.
class ARPGCameraController : public MouseCameraBase {
    REALM_BEHAVIOUR(ARPGCameraController)
public:
    float y = 0;  // the camera's yaw

    ARPGCameraController() { targetHeight = 1; }

    void onStart() override;
    void onAfterFrame() override;
};
