#pragma once

#include "platform/core/behaviour.h"

class PrefabManager;

// Follows the object tagged "PlayerSeeder" (the hero's seed point). With a village manager set
// it wipes that manager's saved villages half a second after it starts running, then stops.
class PlayerPosition : public platform::Behaviour {
    REALM_BEHAVIOUR(PlayerPosition)
public:
    float Speed = 10;
    platform::Ref<PrefabManager> PreMan;
    platform::ObjectRef script;

    static constexpr double kWipeDelay = 0.5;

    platform::Routine DeleteVillage1();
    void onFrame() override;
};
