#pragma once

#include "platform/core/behaviour.h"

// Shows the tutorial panel from the start until a "Builder" enters its trigger.
class TutorialStart : public platform::Behaviour {
    REALM_BEHAVIOUR(TutorialStart)
public:
    platform::ObjectRef TutorialGui;

    void onStart() override;
    void onTriggerEnter(const platform::Collision& other) override;
};
