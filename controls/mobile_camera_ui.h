#pragma once

#include <string>
#include <vector>

#include "hero/mobile_arpg_follow_camera_controller.h"
#include "platform/core/behaviour.h"

// The camera panel of the touch demo scenes, drawn each interface pass: the camera, how to
// zoom, the turn damping and how this scene's controls work.
class MobileCameraUI : public platform::Behaviour {
    REALM_BEHAVIOUR(MobileCameraUI)
public:
    platform::Ref<MobileARPGFollowCameraController> myMobileARPGFollowCameraController;
    int selGridInt = 0;
    int currentDescription = 0;
    float rotationDamping = 3;
    std::vector<std::string> selStrings{"Normal top-down ARPG camera", "Follow Camera"};
    std::vector<std::string> descriptionText{
        "Move player by touching the desired position on screen.",
        "Move player with left joystick. Rotate player with right joystick.",
        "Move player with the left joystick.", "Move player with the left joystick."};

    void onStart() override;
    void onFrame() override;
    void onInterface() override;
};
