#pragma once

#include "hero/mobile_arpg_follow_camera_controller.h"
#include "platform/core/behaviour.h"
#include "platform/widgets/slider.h"

// The widget camera panel of the touch demo scenes: a slider sets the camera's turn damping.
class MobileCameraUINEW : public platform::Behaviour {
    REALM_BEHAVIOUR(MobileCameraUINEW)
public:
    platform::Ref<MobileARPGFollowCameraController> myMobileARPGFollowCameraController;
    platform::Ref<platform::Slider> rdSlider;

    void OnRotationDampingChange();

    void onStart() override;
};
