/*
 * Switches between the two cameras from widget callbacks instead of a per-frame check. Start finds
 * the cameras, turns the follow camera off and loads its damping into the slider. After that the
 * operations registered here do the work, each skipping a reference that is empty.
 */
#include "controls/camera_ui_new.h"

#include "controls/camera_panel_text.h"
#include "platform/core/engine.h"

REALM_DESCRIBE(CameraUINEW) {
    type.field("camWithBothScriptsTransform", &CameraUINEW::camWithBothScriptsTransform)
        .field("myARPGCameraController", &CameraUINEW::myARPGCameraController)
        .field("myARPGFollowCameraController", &CameraUINEW::myARPGFollowCameraController)
        .field("rdSlider", &CameraUINEW::rdSlider)
        .field("labelChange", &CameraUINEW::labelChange);
    type.operation("OnRotationDampingChange", &CameraUINEW::OnRotationDampingChange)
        .operation("OnFollowCamChecked", &CameraUINEW::OnFollowCamChecked)
        .operation("OnNormalARPGCamChecked", &CameraUINEW::OnNormalARPGCamChecked);
}

static void showSlider(const platform::Ref<platform::Slider>& slider, bool shown) {
    // Deactivates the slider's whole object, not just the component.
    if (platform::Slider* s = slider.get())
        s->object().setActive(shown);
}

void CameraUINEW::onStart() {
    if (platform::Object* rig = camWithBothScriptsTransform.get()) {
        myARPGCameraController =
            platform::Ref<ARPGCameraController>(rig->getComponent<ARPGCameraController>());
        myARPGFollowCameraController = platform::Ref<ARPGFollowCameraController>(
            rig->getComponent<ARPGFollowCameraController>());
    }
    // Outside the rig check, so a follow camera assigned directly is set up the same way.
    if (auto* follow = myARPGFollowCameraController.get()) {
        follow->setEnabled(false);
        // Set without notifying, so loading the value does not call back into the damping handler.
        if (platform::Slider* s = rdSlider.get())
            s->setValueWithoutNotify(follow->rotationDamping);
    }
    showSlider(rdSlider, false);
}

void CameraUINEW::OnRotationDampingChange() {
    auto* follow = myARPGFollowCameraController.get();
    // Takes effect even while the follow camera is disabled, since only the field is written.
    if (platform::Slider* s = rdSlider.get(); follow && s)
        follow->rotationDamping = s->current();
}

void CameraUINEW::OnFollowCamChecked() {
    // The old camera goes off before the new one goes on, so this handler never leaves both
    // enabled midway.
    if (auto* normal = myARPGCameraController.get())
        normal->setEnabled(false);
    if (auto* follow = myARPGFollowCameraController.get())
        follow->setEnabled(true);
    showSlider(rdSlider, true);
    if (platform::Label* l = labelChange.get())
        l->text = camera_panel_text::kDamping;
}

void CameraUINEW::OnNormalARPGCamChecked() {
    if (auto* follow = myARPGFollowCameraController.get())
        follow->setEnabled(false);
    if (auto* normal = myARPGCameraController.get())
        normal->setEnabled(true);
    // Hiding the slider leaves the damping alone, so the chosen value is still there when the
    // follow camera returns.
    showSlider(rdSlider, false);
    // One label serves both modes: the yaw hint here, the slider's caption in the other handler.
    if (platform::Label* l = labelChange.get())
        l->text = camera_panel_text::kYaw;
}
