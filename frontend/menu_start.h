#pragma once

#include "platform/core/behaviour.h"

// The quit control of the title screen.
class MenuStart : public platform::Behaviour {
    REALM_BEHAVIOUR(MenuStart)
public:
    void quit();
};
