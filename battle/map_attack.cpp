/*
 * When something tagged "Player" enters the trigger, looks for an animator on the object and its
 * children, stores a reference to the result and plays "Attack".
 */
#include "battle/map_attack.h"

#include "platform/animation/animator.h"
#include "platform/core/engine.h"

namespace battle {

REALM_DESCRIBE(Attack) {
    type.field("myAnimationComponent", &Attack::myAnimationComponent);
}

void Attack::onTriggerEnter(const platform::Collision& other) {
    if (other.tag() != "Player")
        return;
    auto* animator = object().getComponentInChildren<platform::Animator>(true);
    myAnimationComponent = platform::refOf(animator);
    if (animator)
        animator->play("Attack");
}

}  // namespace battle
