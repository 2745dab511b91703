#pragma once

#include "platform/core/behaviour.h"

// One enemy kingdom counter that controls raise; it carries on from its stored value.
class EnemyKingdoms : public platform::Behaviour {
    REALM_BEHAVIOUR(EnemyKingdoms)
public:
    int Kingdom1 = 0;

    void AddEnemyPower1();
    void AddEnemyPower2();

    void onStart() override;
};
