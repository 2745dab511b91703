#pragma once

#include "platform/core/behaviour.h"

// Switches `FightAILook` on while an enemy stays in its trigger; each step of contact keeps it
// on for the next 5.5 s.
class AiActivator : public platform::Behaviour {
    REALM_BEHAVIOUR(AiActivator)
public:
    static constexpr double kLookTime = 5.5;

    platform::ObjectRef FightAILook;

    platform::Routine LookOff();

    void onTriggerStay(const platform::Collision& other) override;
};
