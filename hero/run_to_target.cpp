/*
 * Does the shared work of characters that run to a touched point: finding camera and animator,
 * hitting the ground, and advancing one frame. No state is kept here; RunToTarget refers to the
 * caller's fields, so the vertical speed and the target carry over between frames. runToTarget
 * ends a run on arrival or at a wall, while starting one is up to the caller.
 */
#include "hero/run_to_target.h"

#include <string>

#include "platform/animation/animator.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"

namespace hero {

platform::ObjectRef findMainCamera(platform::Engine& engine) {
    if (platform::Camera* camera = platform::Camera::main(engine))
        return camera->object().ref();
    platform::log::error(
        "No main camera, please add camera or set camera to MainCamera in the tag option.");
    return {};
}

platform::Animator* findAnimator(platform::Object& character) {
    if (auto* a = character.getComponentInChildren<platform::Animator>(true))
        return a;
    platform::log::warning(std::string("No animator attached to character.") + " The character '" +
                           character.path() +
                           "' moves without animation; give it or a child an Animator.");
    return nullptr;
}

std::optional<platform::Vec3> groundUnder(platform::Engine& engine, platform::ObjectRef& camera,
                                          platform::Vec2 screenPoint, float distance,
                                          int layerMask) {
    // An empty reference, or an object without a camera, falls back to the main camera, and the
    // caller's reference is then updated to match.
    platform::Camera* view = camera ? camera->getComponent<platform::Camera>() : nullptr;
    if (!view)
        view = platform::Camera::main(engine);
    if (!view)
        return std::nullopt;
    camera = view->object().ref();
    platform::Ray ray = view->screenPointToRay(screenPoint);
    auto hit = platform::Physics::raycast(engine, ray.origin, ray.direction, distance,
                                          static_cast<uint32_t>(layerMask));
    if (!hit)
        return std::nullopt;
    return hit->point;
}

static void setRun(platform::Animator* animator, bool running) {
    if (animator)
        animator->setBool("run", running);
}

void runToTarget(const RunToTarget& run, platform::Transform& transform,
                 platform::CharacterController& body, platform::Animator* animator, float dt) {
    // The vertical speed is an offset per frame, handed to Move without another dt: with gravity
    // 0.4 and dt 0.02 it drops by 0.008 each airborne frame.
    if (body.isGrounded())
        run.verticalSpeed = 0;
    else
        run.verticalSpeed -= run.gravity * dt;
    platform::Vec3 here = transform.position();
    // Levelled with the character, so it turns about the upright axis and does not tilt toward
    // higher or lower ground.
    run.currentMoveToPos.y = here.y;

    if (!run.hasTargetPosition) {
        if (run.verticalSpeed != 0)
            run.collisionFlags = body.Move({0, run.verticalSpeed, 0});
        return;
    }
    platform::Vec3 toTarget = run.currentMoveToPos - here;
    if (toTarget.lengthSquared() > 1e-8f) {
        platform::Quat facing = platform::Quat::lookRotation(toTarget.normalized());
        transform.setRotation(
            platform::Quat::slerp(transform.rotation(), facing, dt * run.rotationSpeed));
    }
    platform::Vec3 fall{0, run.verticalSpeed, 0};
    // Goes along the current heading, not straight at the target, so the path curves while the
    // turn catches up.
    platform::Vec3 step = transform.forward() * (run.moveSpeed * dt);
    run.collisionFlags = body.Move(step + fall);
    setRun(animator, true);
    if (run.collisionFlags == kWallOnGround) {
        run.hasTargetPosition = false;
        // Takes back the horizontal step to bring the body off the wall; collisionFlags keeps the
        // result of the first move.
        body.Move(-step + fall);
        setRun(animator, false);
    }
    // A held finger keeps the run alive even at the target, so it can go on steering.
    if (platform::distance(transform.position(), run.currentMoveToPos) <= run.distanceError &&
        !run.buttonDown) {
        run.hasTargetPosition = false;
        setRun(animator, false);
    }
}

}  // namespace hero
