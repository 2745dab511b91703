#include "enemies/ai_activator.h"

REALM_DESCRIBE(AiActivator) {
    type.field("FightAILook", &AiActivator::FightAILook);
    type.routine("LookOff", &AiActivator::LookOff);
}

void AiActivator::onTriggerStay(const platform::Collision& other) {
    if (other.tag() != "Enemy")
        return;
    platform::setActive(FightAILook, true);
    // One timer, restarted by each step of contact: an earlier step's timer must not put the
    // beacons out while the army is still inside.
    stopRoutines("LookOff");
    startRoutine(LookOff(), "LookOff");
}

platform::Routine AiActivator::LookOff() {
    co_await platform::wait(kLookTime);
    platform::setActive(FightAILook, false);
}
