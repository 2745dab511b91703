/*
 * Turns the object a fraction of the way towards the camera at every physics step, using the last
 * known position when no camera is found.
 */
#include "enemies/look_target.h"

#include "enemies/tag_follower.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

REALM_DESCRIBE(LookTarget) {
    type.field("Target", &LookTarget::Target).field("SmoothTime", &LookTarget::SmoothTime);
}

void LookTarget::onPhysicsStep() {
    if (platform::Object* camera = engine().findWithTag("MainCamera")) {
        Target = camera->transform().position();
        hasTarget_ = true;
    } else {
        platform::log::error(TagFollower::kMissingTarget);
    }
    if (!hasTarget_)
        return;
    platform::Vec3 towards = Target - transform().position();
    // At the camera's own position there is no direction to face, so the rotation stays.
    if (towards.lengthSquared() < 1e-12f)
        return;
    platform::Quat wanted = platform::Quat::lookRotation(towards);
    // SmoothTime acts as a rate: 3 with a step of 0.02 seconds covers 6% of the remaining turn.
    transform().setRotation(platform::Quat::slerp(transform().rotation(), wanted,
                                                  SmoothTime * engine().clock().deltaTime()));
}
