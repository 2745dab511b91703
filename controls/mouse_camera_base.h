#pragma once

#include "hero/mobile_arpg_base_camera_controller.h"

// What the two mouse cameras share beyond the map camera's settings: the wheel zooms, the
// middle button with the mouse turns the camera within its pitch limits.
class MouseCameraBase : public MobileARPGBaseCameraController {
public:
    float camRotationSpeed = 70;
    float minCameraAngle = 0;
    float maxCameraAngle = 90;
    platform::ObjectRef myTransform;
    platform::ObjectRef prevHit;

    void onStart() override;

protected:
    // The wheel brings the camera nearer (up) or farther (down) within its limits.
    void wheelZoom(float dt);
    // Pitch up (+1) or down (-1) at the turn rate, within the limits.
    void pitch(float direction, float dt);
    bool turning() const;
    void seeThrough();

    template <class T>
    static void describeMouseCamera(platform::TypeBuilder<T>& type) {
        describeSettings(type);
        type.field("camRotationSpeed", &MouseCameraBase::camRotationSpeed)
            .field("minCameraAngle", &MouseCameraBase::minCameraAngle)
            .field("maxCameraAngle", &MouseCameraBase::maxCameraAngle);
    }
};
