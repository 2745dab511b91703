#pragma once

#include "platform/core/behaviour.h"

// Switches `FightAILook` on while an enemy stays in its trigger, and off 5.5 s after the last
// step of contact.
class AiActivator : public platform::Behaviour {
    REALM_BEHAVIOUR(AiActivator)
public:
    static constexpr double kLookTime = 5.5;

    platform::ObjectRef FightAILook;

    platform::Routine LookOff();

    void onTriggerStay(const platform::Collision& other) override;
};
