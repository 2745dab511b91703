#pragma once

#include "platform/core/behaviour.h"

namespace battle {

// Removes a short-lived effect object `lifetime` seconds after it starts.
class DeleteParticles : public platform::Behaviour {
    REALM_BEHAVIOUR(DeleteParticles)
public:
    float lifetime = 1;
    void onStart() override;
};

}  // namespace battle
