#pragma once

#include "platform/core/behaviour.h"

// Something that keeps travelling towards the point tagged "PlayerSeeder" in front of the hero,
// at `Speed` units a second, stopping on it.
class TeleportMove : public platform::Behaviour {
    REALM_BEHAVIOUR(TeleportMove)
public:
    float Speed = 1;

    void onFrame() override;
};
