/*
 * Draws a camera panel in the immediate-mode interface and keeps the camera's turn damping equal
 * to the panel's. The panel takes its first value from the camera at start; after that the slider
 * changes the panel's copy and the frame step writes it to the camera.
 */
#include "controls/mobile_camera_ui.h"

#include "controls/camera_panel_text.h"
#include "platform/core/engine.h"
#include "platform/widgets/immediate_gui.h"

REALM_DESCRIBE(MobileCameraUI) {
    type.field("myMobileARPGFollowCameraController",
               &MobileCameraUI::myMobileARPGFollowCameraController)
        .field("selGridInt", &MobileCameraUI::selGridInt)
        .field("currentDescription", &MobileCameraUI::currentDescription)
        .field("rotationDamping", &MobileCameraUI::rotationDamping)
        .field("selStrings", &MobileCameraUI::selStrings)
        .field("descriptionText", &MobileCameraUI::descriptionText);
}

void MobileCameraUI::onStart() {
    if (auto* camera = myMobileARPGFollowCameraController.get())
        rotationDamping = camera->rotationDamping;
}

// The panel's copy wins: damping set directly on the camera is overwritten at the next frame.
void MobileCameraUI::onFrame() {
    if (auto* camera = myMobileARPGFollowCameraController.get())
        camera->rotationDamping = rotationDamping;
}

void MobileCameraUI::onInterface() {
    namespace gui = platform::gui;
    float h = static_cast<float>(engine().input().screenHeight());
    // An index outside the list gives an empty text, so a wrong scene setting leaves a blank line.
    auto at = [](const std::vector<std::string>& list, int i) -> std::string {
        return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<size_t>(i)] : "";
    };
    // At a screen height of 720 the group covers 580 to 710; what follows is placed relative to
    // it.
    gui::beginGroup({10, h - 140, 240, 130});
    gui::box({0, 0, 240, 130});
    gui::label({10, 10, 220, 30}, at(selStrings, selGridInt));
    gui::label({10, 30, 230, 30}, camera_panel_text::kZoomPinch);
    float descriptionTop = 50;
    if (selGridInt == 1) {
        gui::label({10, 50, 230, 20}, camera_panel_text::kDamping);
        rotationDamping =
            gui::horizontalSlider({10, 70, 100, 30}, rotationDamping,
                                  camera_panel_text::kMinDamping, camera_panel_text::kMaxDamping);
        descriptionTop = 85;
    }
    gui::label({10, descriptionTop, 230, 50}, "- " + at(descriptionText, currentDescription));
    gui::endGroup();
}
