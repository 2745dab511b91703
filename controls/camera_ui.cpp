#include "controls/camera_ui.h"

#include "controls/camera_panel_text.h"
#include "controls/camera_ui_panel.h"
#include "platform/core/engine.h"

REALM_DESCRIBE(CameraUI) {
    type.field("camWithBothScriptsTransform", &CameraUI::camWithBothScriptsTransform)
        .field("myARPGCameraController", &CameraUI::myARPGCameraController)
        .field("myARPGFollowCameraController", &CameraUI::myARPGFollowCameraController)
        .field("selGridInt", &CameraUI::selGridInt)
        .field("rotationDamping", &CameraUI::rotationDamping)
        .field("selStrings", &CameraUI::selStrings)
        .field("scenes", &CameraUI::scenes)
        .field("descriptionText", &CameraUI::descriptionText);
}

void CameraUI::onStart() {
    if (platform::Object* rig = camWithBothScriptsTransform.get()) {
        // The rig's components replace any references set beforehand. The follow camera is
        // switched off to match the default choice of 0.
        myARPGCameraController =
            platform::Ref<ARPGCameraController>(rig->getComponent<ARPGCameraController>());
        myARPGFollowCameraController = platform::Ref<ARPGFollowCameraController>(
            rig->getComponent<ARPGFollowCameraController>());
        if (auto* follow = myARPGFollowCameraController.get())
            follow->setEnabled(false);
    } else if (auto* follow = myARPGFollowCameraController.get()) {
        // With no rig, the slider starts from the follow camera's own damping.
        rotationDamping = follow->rotationDamping;
    }
    // A scene name not in the list counts as index 0.
    currScene = 0;
    const std::string& name = engine().activeSceneName();
    for (size_t i = 0; i < scenes.size(); ++i)
        if (scenes[i] == name)
            currScene = static_cast<int>(i);
}

void CameraUI::onFrame() {
    ARPGCameraController* normal = myARPGCameraController.get();
    ARPGFollowCameraController* follow = myARPGFollowCameraController.get();
    if (currScene <= kLastSceneWithChoice) {
        if (selGridInt == 1) {
            // Runs once per switch. The camera's damping is read here before the copy below, so
            // the panel's older value does not overwrite it.
            if (currentCameraSelected != 1) {
                if (normal)
                    normal->setEnabled(false);
                if (follow) {
                    follow->setEnabled(true);
                    rotationDamping = follow->rotationDamping;
                }
                currentCameraSelected = 1;
            }
            if (follow)
                follow->rotationDamping = rotationDamping;
        } else if (selGridInt == 0 && currentCameraSelected != 0) {
            if (follow)
                follow->setEnabled(false);
            if (normal)
                normal->setEnabled(true);
            currentCameraSelected = 0;
        }
    } else if (currScene == kSceneTurning) {
        // This scene offers no choice of camera, so only the damping is passed on.
        if (follow)
            follow->rotationDamping = rotationDamping;
        currentCameraSelected = selGridInt;
    }
}

void CameraUI::onInterface() {
    // How this scene's controls work and the camera choice at the left, how to steer the
    // camera at the right (under them on a screen standing up).
    camera_panel::Panel panel;
    if (currScene >= 0 && currScene < static_cast<int>(descriptionText.size()))
        panel.text(descriptionText[static_cast<size_t>(currScene)]);
    if (currScene <= kLastSceneWithChoice)
        panel.choice(selStrings, &selGridInt);
    panel.text(camera_panel_text::kZoomWheel, 1);
    panel.text(camera_panel_text::kPitch, 1);
    if (selGridInt == 1) {
        panel.text(camera_panel_text::kDamping, 1);
        panel.slider(&rotationDamping, camera_panel_text::kMinDamping,
                     camera_panel_text::kMaxDamping, 1);
    } else {
        panel.text(camera_panel_text::kYaw, 1);
    }
    panel.draw(engine(), camera_panel::Prefer::BottomLeft);
}
