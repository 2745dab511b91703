/*
 * Moves a following camera for one frame and fades what blocks its view. followTarget sets the
 * camera's pose from the target, and seeThrough casts its ray from the camera's current position,
 * so it belongs after followTarget. No state is kept here: the faded object is remembered in the
 * caller's prevHit, which SeeThrough holds by reference.
 */
#include "hero/follow_camera_steps.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/physics/physics.h"
#include "platform/render/mesh_renderer.h"

namespace hero {

void followTarget(platform::Transform& camera, const platform::Transform& target,
                  const FollowView& view, float dt) {
    // With yaw 350, wanted 10, rotationDamping 3 and dt 0.1, 30% of the 20-degree gap is closed,
    // giving 356; the clamp keeps a long frame from overshooting.
    float yaw = camera.eulerAngles().y;
    float wanted = target.eulerAngles().y;
    // Towards the hero's heading the shorter way round.
    yaw += platform::deltaAngle(yaw, wanted) * platform::clamp01(view.rotationDamping * dt);
    platform::Quat rotation = platform::Quat::fromEuler(view.camXAngle, yaw, 0);
    platform::Vec3 lift{0, view.targetHeight, 0};
    platform::Vec3 aim = target.position() + lift;
    camera.setPosition(target.position() -
                       rotation * platform::Vec3{0, 0, 1} * view.startingDistance + lift);
    camera.lookAt(aim);
}

// Plain white at this opacity, whatever colour the object had.
static void tint(const platform::ObjectRef& object, float opacity) {
    platform::Object* o = object.get();
    if (auto* renderer = o ? o->getComponent<platform::MeshRenderer>() : nullptr)
        renderer->color = platform::Color{1, 1, 1, opacity};
}

void seeThrough(platform::Engine& engine, const platform::Transform& camera,
                const platform::Transform& target, const SeeThrough& fade) {
    platform::Vec3 from = camera.position();
    platform::Vec3 direction = (target.position() - from).normalized();
    auto hit = platform::Physics::raycast(engine, from, direction, fade.maxDistance);
    if (!hit)
        return;
    const std::vector<int>& layers = fade.layersToTransparent;
    bool listed = std::find(layers.begin(), layers.end(), hit->object->layer()) != layers.end();
    if (listed) {
        // Restored before the new tint, so an object hit again still ends the frame at alpha.
        tint(fade.prevHit, 1);
        if (hit->object->getComponent<platform::MeshRenderer>()) {
            fade.prevHit = hit->object->ref();
            tint(fade.prevHit, fade.alpha);
        }
    } else if (fade.prevHit) {
        tint(fade.prevHit, 1);
        fade.prevHit.reset();
    }
}

}  // namespace hero
