#include "hero/mobile_arpg_follow_camera_controller.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/physics/physics.h"
#include "platform/render/mesh_renderer.h"

REALM_DESCRIBE(MobileARPGFollowCameraController) {
    describeSettings(type);
    type.field("rotationDamping", &MobileARPGFollowCameraController::rotationDamping);
}

// Plain white at this opacity, whatever colour the object had.
static void tint(const platform::ObjectRef& object, float opacity) {
    platform::Object* o = object.get();
    if (auto* renderer = o ? o->getComponent<platform::MeshRenderer>() : nullptr)
        renderer->color = platform::Color{1, 1, 1, opacity};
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
    if (input.touchCount() != 2 || !pinchZoom) {
        prevDistance = 0;
        return;
    }
    float d = (input.touch(0).position - input.touch(1).position).length();
    float dt = engine().clock().frameTime();
    if (prevDistance != 0) {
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
    float dt = engine().clock().frameTime();
    float yaw = transform().eulerAngles().y;
    float wanted = followed->transform().eulerAngles().y;
    // Towards the hero's heading the shorter way round.
    yaw += platform::deltaAngle(yaw, wanted) * platform::clamp01(rotationDamping * dt);
    platform::Quat rotation = platform::Quat::fromEuler(camXAngle, yaw, 0);
    platform::Vec3 lift{0, targetHeight, 0};
    platform::Vec3 aim = followed->transform().position() + lift;
    transform().setPosition(followed->transform().position() -
                            rotation * platform::Vec3{0, 0, 1} * startingDistance + lift);
    transform().lookAt(aim);
    if (fadeObjects)
        seeThrough();
}

void MobileARPGFollowCameraController::seeThrough() {
    platform::Object* followed = target.get();
    platform::Vec3 from = transform().position();
    platform::Vec3 direction = (followed->transform().position() - from).normalized();
    auto hit = platform::Physics::raycast(engine(), from, direction, maxDistance);
    if (!hit)
        return;
    bool listed = std::find(layersToTransparent.begin(), layersToTransparent.end(),
                            hit->object->layer()) != layersToTransparent.end();
    if (listed) {
        tint(prevHit, 1);
        if (hit->object->getComponent<platform::MeshRenderer>()) {
            prevHit = hit->object->ref();
            tint(prevHit, alpha);
        }
    } else if (prevHit) {
        tint(prevHit, 1);
        prevHit.reset();
    }
}
