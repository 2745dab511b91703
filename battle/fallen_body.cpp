/*
 * Starts the fall animation if the animator has a controller, then hands the object to the reuse
 * pool with `lingerSeconds` as the delay, animated or not.
 */
#include "battle/fallen_body.h"

#include "platform/animation/animator.h"
#include "platform/core/engine.h"

namespace battle {

REALM_DESCRIBE(FallenBody) {
    type.field("lingerSeconds", &FallenBody::lingerSeconds);
}

void FallenBody::onStart() {
    if (auto* animator = object().getComponent<platform::Animator>();
        animator && animator->hasController()) {
        animator->setBool("Start", true);
        animator->setTrigger("Die");
    }
    ReusePool::of(engine()).giveBack(object(), lingerSeconds);
}

}  // namespace battle
