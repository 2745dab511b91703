/*
 * Lets the wheel and a held drag change distance and tilt, then hands both to hero::followTarget
 * with the damping.
 */
#include "controls/arpg_follow_camera_controller.h"

#include "hero/follow_camera_steps.h"
#include "platform/core/engine.h"

REALM_DESCRIBE(ARPGFollowCameraController) {
    describeMouseCamera(type);
    type.field("rotationDamping", &ARPGFollowCameraController::rotationDamping);
}

void ARPGFollowCameraController::onAfterFrame() {
    platform::Object* followed = target.get();
    if (!followed)
        return;
    float dt = engine().clock().frameTime();
    wheelZoom(dt);
    // The axis value itself is passed, where ARPGCameraController passes just 1 or -1.
    if (turning())
        pitch(engine().input().axis("Mouse Y"), dt);
    hero::followTarget(transform(), followed->transform(),
                       {camXAngle, rotationDamping, startingDistance, targetHeight}, dt);
    seeThrough();
}
