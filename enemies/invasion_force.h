#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/content_library.h"

// Sits on a kingdom's invasion object: each time the object is switched on, the kingdom's
// invading force is brought onto the map at this object's place. The force lives on its own,
// so it stays when the invasion object is switched off again.
class InvasionForce : public platform::Behaviour {
    REALM_BEHAVIOUR(InvasionForce)
public:
    platform::TemplateRef Army;

    void onEnabled() override;
};
