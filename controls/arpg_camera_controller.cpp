/*
 * Rebuilds the camera's rotation and place each pass from two angles and a distance. The wheel and
 * a held drag change those numbers first; without a target nothing moves.
 */
#include "controls/arpg_camera_controller.h"

#include <cmath>

#include "platform/core/engine.h"

REALM_DESCRIBE(ARPGCameraController) {
    describeMouseCamera(type);
}

void ARPGCameraController::onStart() {
    MouseCameraBase::onStart();
    if (target)
        y = transform().eulerAngles().y;
}

void ARPGCameraController::onAfterFrame() {
    platform::Object* followed = target.get();
    if (!followed)
        return;
    float dt = engine().clock().frameTime();
    wheelZoom(dt);
    if (turning()) {
        const platform::Input& input = engine().input();
        float mx = input.axis("Mouse X"), my = input.axis("Mouse Y");
        // Only the sign of the larger axis counts, so a fast drag turns no quicker than a slow
        // one. Equal axes, such as 0.3 and 0.3, turn nothing.
        if (mx > 0 && mx > std::fabs(my))
            y += camRotationSpeed * dt;
        else if (mx < 0 && mx < -std::fabs(my))
            y -= camRotationSpeed * dt;
        else if (my > 0 && my > std::fabs(mx))
            pitch(1, dt);
        else if (my < 0 && my < -std::fabs(mx))
            pitch(-1, dt);
    }
    platform::Quat rotation = platform::Quat::fromEuler(camXAngle, y, 0);
    transform().setRotation(rotation);
    // With both angles 0, distance 10 and height 1, a target at the origin puts the camera at (0,
    // 1, -10).
    transform().setPosition(followed->transform().position() -
                            rotation * platform::Vec3{0, 0, 1} * startingDistance +
                            platform::Vec3{0, targetHeight, 0});
    seeThrough();
}
