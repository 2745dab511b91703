#pragma once

#include "hero/mobile_arpg_base_camera_controller.h"

// Follows the hero from behind and above at a fixed pitch, turning slowly after its heading;
// two fingers pinch to zoom, and objects of chosen layers between camera and hero fade.
class MobileARPGFollowCameraController : public MobileARPGBaseCameraController {
    REALM_BEHAVIOUR(MobileARPGFollowCameraController)
public:
    float rotationDamping = 3;
    platform::ObjectRef myTransform;
    platform::ObjectRef prevHit;
    float prevDistance = 0;

    void onStart() override;
    void onAfterFrame() override;

private:
    void pinch();
};
