/*
 * Draws the camera panel and applies its choices. onInterface writes selGridInt and
 * rotationDamping; onFrame compares selGridInt with currentCameraSelected, switches the cameras
 * when they differ, and copies the damping to the follow camera. The index of the active scene,
 * found at start, decides which parts take effect.
 */
#include "controls/camera_ui.h"

#include "controls/camera_panel_text.h"
#include "platform/core/engine.h"
#include "platform/widgets/immediate_gui.h"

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
    namespace gui = platform::gui;
    float h = static_cast<float>(engine().input().screenHeight());
    // These are the numbers of ARPGPlayerNavMove's default guiRect, which keeps clicks here from
    // moving the character; change both together. At height 600 the panel spans 430 to 590.
    gui::beginGroup({10, h - 170, 240, 160});
    gui::box({0, 0, 240, 160});
    // Later scenes skip the grid, so selGridInt keeps its configured value and still picks the
    // slider or the yaw text below.
    if (currScene <= kLastSceneWithChoice)
        selGridInt = gui::selectionGrid({10, 10, 220, 40}, selGridInt, selStrings);
    gui::label({10, 50, 230, 20}, camera_panel_text::kZoomWheel);
    gui::label({10, 66, 230, 50}, camera_panel_text::kPitch);
    if (selGridInt == 1) {
        gui::label({10, 110, 230, 20}, camera_panel_text::kDamping);
        rotationDamping =
            gui::horizontalSlider({10, 130, 100, 30}, rotationDamping,
                                  camera_panel_text::kMinDamping, camera_panel_text::kMaxDamping);
    } else {
        gui::label({10, 110, 230, 55}, camera_panel_text::kYaw);
    }
    gui::endGroup();
    gui::beginGroup({10, h - 260, 240, 160});
    // The box is 80 high inside a group of 160, ending 10 above the lower panel.
    gui::box({0, 0, 240, 80});
    // A scene without a matching description gets an empty box.
    if (currScene >= 0 && currScene < static_cast<int>(descriptionText.size()))
        gui::label({10, 10, 220, 140}, descriptionText[static_cast<size_t>(currScene)]);
    gui::endGroup();
}
