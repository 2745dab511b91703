#pragma once

#include "platform/core/behaviour.h"

// The battle standard before an enemy camp: the hero who rides up to it gets the point panel
// for the camp's battle, as at an enemy point; riding away closes it. The camp hides the
// standard while its strike is out, and with it the way to the battle.
class CampBattle : public platform::Behaviour {
    REALM_BEHAVIOUR(CampBattle)
public:
    int Level = 0;       // the battle level of the camp
    int EnemyTip = 0;    // the kind of its army (0 ... 4)
    float ArmySize = 0;  // shown on the panel

    void onTriggerEnter(const platform::Collision& other) override;
    void onTriggerLeave(const platform::Collision& other) override;
};
