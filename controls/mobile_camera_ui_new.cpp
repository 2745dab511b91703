/*
 * Links a slider to the follow camera's turn damping: the camera fills the slider at start, and
 * the registered operation copies the slider back. Either reference may be empty, and then nothing
 * is copied.
 */
#include "controls/mobile_camera_ui_new.h"

REALM_DESCRIBE(MobileCameraUINEW) {
    type.field("myMobileARPGFollowCameraController",
               &MobileCameraUINEW::myMobileARPGFollowCameraController)
        .field("rdSlider", &MobileCameraUINEW::rdSlider);
    type.operation("OnRotationDampingChange", &MobileCameraUINEW::OnRotationDampingChange);
}

void MobileCameraUINEW::onStart() {
    auto* camera = myMobileARPGFollowCameraController.get();
    // Set without notifying, since this value came from the camera.
    if (platform::Slider* s = rdSlider.get(); camera && s)
        s->setValueWithoutNotify(camera->rotationDamping);
}

void MobileCameraUINEW::OnRotationDampingChange() {
    auto* camera = myMobileARPGFollowCameraController.get();
    if (platform::Slider* s = rdSlider.get(); camera && s)
        camera->rotationDamping = s->current();
}
