/*
 * Runs a following camera: after each frame it reads the pinch, places the camera and then, if
 * asked to, fades what blocks the view. The order matters, since the pinch changes the distance
 * followTarget uses and the ray starts at the new camera position. Without a target the frame is
 * skipped.
 */
#include "hero/mobile_arpg_follow_camera_controller.h"

#include <algorithm>

#include "hero/follow_camera_steps.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/physics/physics.h"
#include "platform/render/mesh_renderer.h"

REALM_DESCRIBE(MobileARPGFollowCameraController) {
    describeSettings(type);
    type.field("rotationDamping", &MobileARPGFollowCameraController::rotationDamping);
}

void MobileARPGFollowCameraController::onStart() {
    myTransform = object().ref();
    platform::Object* followed = target.get();
    if (!followed) {
        platform::log::warning("No taget added, please add target Game object ");
        return;
    }
    transform().setPosition(followed->transform().position());
}

void MobileARPGFollowCameraController::pinch() {
    const platform::Input& input = engine().input();
    // Zero marks that no pinch is running, so the first two-finger frame just records a distance
    // and the zoom does not jump.
    if (input.touchCount() != 2 || !pinchZoom) {
        prevDistance = 0;
        return;
    }
    float d = (input.touch(0).position - input.touch(1).position).length();
    float dt = engine().clock().frameTime();
    if (prevDistance != 0) {
        // Fingers closing move the camera away: at zoomSpeed 20 and dt 0.02 a distance of 10
        // becomes 10.4, stopping at maxDistance. The size of the finger movement does not count,
        // just its direction.
        if (prevDistance - d > 0)
            startingDistance = std::min(startingDistance + dt * zoomSpeed, maxDistance);
        else if (prevDistance - d < 0)
            startingDistance = std::max(startingDistance - dt * zoomSpeed, minDistance);
    }
    prevDistance = d;
}

void MobileARPGFollowCameraController::onAfterFrame() {
    platform::Object* followed = target.get();
    if (!followed)
        return;
    pinch();
    hero::followTarget(transform(), followed->transform(),
                       {camXAngle, rotationDamping, startingDistance, targetHeight},
                       engine().clock().frameTime());
    if (fadeObjects)
        hero::seeThrough(engine(), transform(), followed->transform(),
                         {maxDistance, alpha, layersToTransparent, prevHit});
}
