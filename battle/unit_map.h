#pragma once

#include "battle/unit.h"

namespace battle {

// A unit of a skirmish on the campaign map. It fights as a battle unit does, but its blows
// strike map units and buildings with its spearman damage and human bonus whatever their class,
// and its death moves treasury money instead of feeding the statistics: an enemy (Type 0)
// pays 100, one of the player's (Type 1) costs its Score.
class UnitMap : public Unit {
    REALM_BEHAVIOUR(UnitMap)
public:
    static constexpr int kKillReward = 100;

    UnitMap() { Score = 0; }

    platform::ObjectRef Kingdom;  // the campaign's Kingdoom, found at start

protected:
    void announceStart() override;
    void strike(platform::Object& target, float dt) override;
    bool fightsAsAlly(platform::Object& other, platform::Object& target) const override;
    void reportDeath() override {}
    void afterDeathWait() override;
};

}  // namespace battle
