#pragma once

#include <string>
#include <vector>

#include "controls/arpg_camera_controller.h"
#include "controls/arpg_follow_camera_controller.h"
#include "platform/core/behaviour.h"

// The camera panel of the mouse demo scenes, drawn each interface pass: a choice between the
// free and the follow camera, how to steer the camera, the follow camera's turn damping, and
// how this scene's controls work.
class CameraUI : public platform::Behaviour {
    REALM_BEHAVIOUR(CameraUI)
public:
    platform::ObjectRef camWithBothScriptsTransform;
    platform::Ref<ARPGCameraController> myARPGCameraController;
    platform::Ref<ARPGFollowCameraController> myARPGFollowCameraController;
    int selGridInt = 0;  // 0 the normal camera, 1 the follow camera
    int currentCameraSelected = 0;
    int currScene = 0;
    float rotationDamping = 3;
    std::vector<std::string> selStrings{"Normal top-down ARPG camera", "Follow Camera"};
    std::vector<std::string> scenes{"demo", "1.AxisMouseScene", "2.AxisTopDownMouseScene",
                                    "3.AxisScene", "4.AxisTurnScene"};
    std::vector<std::string> descriptionText{
        "Move player by clicking the mouse on the desired position",
        "Move player with W(up)-forward, S(down)-backwards, A(left)-strafe left, "
        "D(right)-starfe right. Rotate player with mouse.",
        "Move player with W(up)-forward, S(down)-backwards, A(left)-strafe left, "
        "D(right)-starfe right. Player will rotate to mouse position.",
        "Move player with W(up)-move up, S(down)-move down, A(left)-move left, D(right)-move "
        "right",
        "Move player with W(up)-forward, S(down)-backwards, A(left)-turn left, D(right)-turn "
        "right"};

    static constexpr int kSceneTurning = 4;
    static constexpr int kLastSceneWithChoice = 2;

    void onStart() override;
    void onFrame() override;
    void onInterface() override;
};
