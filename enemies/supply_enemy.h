#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/content_library.h"

// An enemy supply carrier on the map's roads. The hero who catches it takes its load (coins)
// and sets every kingdom's invasion back; a tower of the player's that it reaches first
// stops it for nothing.
class SupplyEnemy : public platform::Behaviour {
    REALM_BEHAVIOUR(SupplyEnemy)
public:
    platform::TemplateRef ragdoll;  // left where the carrier was caught; optional
    platform::ObjectRef Kp;         // not used
    platform::ObjectRef Kingdom, EnKingDip;

    static constexpr int kLoot = 250;
    static constexpr int kTimeBack = 30;

    void onTriggerEnter(const platform::Collision& other) override;

private:
    bool gone_ = false;  // removal waits for the end of the frame; a second contact must not pay
};
