#pragma once

#include "platform/core/behaviour.h"

// Shows the win marker once one of the player's builders reaches this trigger; it stays shown.
class WinActivator : public platform::Behaviour {
    REALM_BEHAVIOUR(WinActivator)
public:
    platform::ObjectRef WinICO;

    void onTriggerEnter(const platform::Collision& other) override;
};
