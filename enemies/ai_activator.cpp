/*
 * Shows an object on trigger contact with something tagged "Enemy" and starts the named routine
 * that hides it after the wait.
 */
#include "enemies/ai_activator.h"

REALM_DESCRIBE(AiActivator) {
    type.field("FightAILook", &AiActivator::FightAILook);
    type.routine("LookOff", &AiActivator::LookOff);
}

void AiActivator::onTriggerStay(const platform::Collision& other) {
    if (other.tag() != "Enemy")
        return;
    platform::setActive(FightAILook, true);
    startRoutine(LookOff(), "LookOff");
}

platform::Routine AiActivator::LookOff() {
    co_await platform::wait(kLookTime);
    platform::setActive(FightAILook, false);
}
