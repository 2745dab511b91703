#pragma once

#include "platform/core/behaviour.h"

// Shows the start panel again when something tagged "End" enters its trigger; never hides it.
class Restart : public platform::Behaviour {
    REALM_BEHAVIOUR(Restart)
public:
    platform::ObjectRef StartCanvas;

    void onTriggerEnter(const platform::Collision& other) override;
};
