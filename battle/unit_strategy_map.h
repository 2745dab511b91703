#pragma once

#include "battle/unit.h"

namespace battle {

// The plain map unit: one damage per second against any unit, no class, race, effects or
// score, and no reports when it starts or dies.
class UnitStrategyMap : public Unit {
    REALM_BEHAVIOUR(UnitStrategyMap)
public:
    float damage = 0;  // per second

protected:
    void announceStart() override {}
    void strike(platform::Object& target, float dt) override;
    bool fightsAsAlly(platform::Object& other, platform::Object& target) const override;
    void reportDeath() override {}
};

}  // namespace battle
