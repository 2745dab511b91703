#pragma once

#include "battle/reuse_pool.h"
#include "platform/core/behaviour.h"

namespace battle {

// Removes a short-lived effect object `lifetime` seconds after it starts.
class DeleteParticles : public platform::Behaviour, public Reusable {
    REALM_BEHAVIOUR(DeleteParticles)
public:
    float lifetime = 1;
    void onStart() override;
    void startOver() override { onStart(); }
};

}  // namespace battle
