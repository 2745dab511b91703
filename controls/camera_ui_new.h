#pragma once

#include "controls/arpg_camera_controller.h"
#include "controls/arpg_follow_camera_controller.h"
#include "platform/core/behaviour.h"
#include "platform/widgets/label.h"
#include "platform/widgets/slider.h"

// The widget camera panel of the mouse demo scenes: two choices switch between the free and the
// follow camera, a slider sets the follow camera's turn damping.
class CameraUINEW : public platform::Behaviour {
    REALM_BEHAVIOUR(CameraUINEW)
public:
    platform::ObjectRef camWithBothScriptsTransform;
    platform::Ref<ARPGCameraController> myARPGCameraController;
    platform::Ref<ARPGFollowCameraController> myARPGFollowCameraController;
    platform::Ref<platform::Slider> rdSlider;
    platform::Ref<platform::Label> labelChange;

    void OnRotationDampingChange();
    void OnFollowCamChecked();
    void OnNormalARPGCamChecked();

    void onStart() override;
};
