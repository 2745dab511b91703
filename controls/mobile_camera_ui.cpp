#include "controls/mobile_camera_ui.h"

#include "controls/camera_panel_text.h"
#include "controls/camera_ui_panel.h"
#include "platform/core/engine.h"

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
    auto at = [](const std::vector<std::string>& list, int i) -> std::string {
        return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<size_t>(i)] : "";
    };
    // At the top, clear of the sticks and the jump button in the bottom corners.
    camera_panel::Panel panel;
    panel.text(at(selStrings, selGridInt));
    panel.text(camera_panel_text::kZoomPinch);
    panel.text("- " + at(descriptionText, currentDescription));
    if (selGridInt == 1) {
        panel.text(camera_panel_text::kDamping, 1);
        panel.slider(&rotationDamping, camera_panel_text::kMinDamping,
                     camera_panel_text::kMaxDamping, 1);
    }
    panel.draw(engine(), camera_panel::Prefer::Top);
}
