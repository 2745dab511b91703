/*
 * Holds the zoom, pitch and see-through steps that mouse cameras call with their own frame time.
 * The steps change only the stored distance and angle; placing the camera from them is left to the
 * caller.
 */
#include "controls/mouse_camera_base.h"

#include <algorithm>

#include "hero/follow_camera_steps.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

void MouseCameraBase::onStart() {
    // Set before the target check, so it is filled in even without a target.
    myTransform = object().ref();
    platform::Object* followed = target.get();
    if (!followed) {
        platform::log::warning("No taget added, please add target Game object ");
        return;
    }
    transform().setPosition(followed->transform().position());
}

void MouseCameraBase::wheelZoom(float dt) {
    float wheel = engine().input().axis("Mouse ScrollWheel");
    // Only the wheel's sign counts; the step is dt * zoomSpeed.
    if (wheel > 0)
        startingDistance = std::max(startingDistance - dt * zoomSpeed, minDistance);
    else if (wheel < 0)
        startingDistance = std::min(startingDistance + dt * zoomSpeed, maxDistance);
}

void MouseCameraBase::pitch(float direction, float dt) {
    // At 70 per second and dt 0.02 the step is 1.4, so 89.5 stops at the limit of 90.
    if (direction > 0)
        camXAngle = std::min(camXAngle + camRotationSpeed * dt, maxCameraAngle);
    else if (direction < 0)
        camXAngle = std::max(camXAngle - camRotationSpeed * dt, minCameraAngle);
}

bool MouseCameraBase::turning() const {
    return engine().input().axis("Fire3") > 0;
}

void MouseCameraBase::seeThrough() {
    if (platform::Object* followed = target.get(); followed && fadeObjects)
        hero::seeThrough(engine(), transform(), followed->transform(),
                         {maxDistance, alpha, layersToTransparent, prevHit});
}
