#pragma once

#include "platform/core/behaviour.h"

namespace battle {

// A stored running total ("LostBattle") that grows by the army size "Kingdom" each time the
// scene content reports a lost battle.
class BattleLost : public platform::Behaviour {
    REALM_BEHAVIOUR(BattleLost)
public:
    int LostBattle = 0;
    int Kingdom = 0;
    platform::ObjectRef King;

    void LostBattleActivator();
    platform::Routine LostArmy();

    void onStart() override;
};

}  // namespace battle
