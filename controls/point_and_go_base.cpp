/*
 * Keeps the target point of a running character and hands it to the shared run step. Targets come
 * from a call or from a ray through a screen point; run() then uses them frame by frame. setUp()
 * has to come first, as steering needs its camera and mask.
 */
#include "controls/point_and_go_base.h"

#include "hero/run_to_target.h"
#include "platform/animation/animator.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/physics/character_controller.h"

void PointAndGoBase::MoveToPosition(platform::Vec3 target) {
    currentMoveToPos = target;
    // A nearer point replaces the target but leaves hasTargetPosition as it was.
    if (platform::distance(transform().position(), currentMoveToPos) > distanceError)
        hasTargetPosition = true;
}

// A target already set is kept.
void PointAndGoBase::TeleportToPosition(platform::Vec3 target) {
    transform().setPosition(target);
}

platform::CharacterController* PointAndGoBase::body() const {
    return object().getComponent<platform::CharacterController>();
}

void PointAndGoBase::setUp() {
    // Must run once only, as a second call would flip the mask back. The default 1 << 7 becomes
    // every layer but 7.
    layerMask = ~layerMask;
    myCamera = hero::findMainCamera(engine());
    if (platform::Animator* a = hero::findAnimator(object()))
        animator_ = platform::Ref<platform::Animator>(a);
}

void PointAndGoBase::steerAt(platform::Vec2 screenPoint, bool keepHeight) {
    // Set before the ray, so a press that hits nothing still counts as held.
    buttonDown = true;
    auto hit = hero::groundUnder(engine(), myCamera, screenPoint, rayCastDisntance, layerMask);
    if (!hit)
        return;
    platform::Vec3 here = transform().position();
    // With the character's own height, a slope does not add to the distance compared below.
    currentMoveToPos = {hit->x, keepHeight ? hit->y : here.y, hit->z};
    if (platform::distance(here, currentMoveToPos) > distanceError)
        hasTargetPosition = true;
}

void PointAndGoBase::run() {
    platform::CharacterController* controller = body();
    if (!controller)
        return;
    hero::RunToTarget state{static_cast<float>(moveSpeed),
                            static_cast<float>(rotationSpeed),
                            distanceError,
                            gravity,
                            buttonDown,
                            currentMoveToPos,
                            hasTargetPosition,
                            verticalSpeed,
                            collisionFlags};
    hero::runToTarget(state, transform(), *controller, animator(), engine().clock().frameTime());
}
