/*
 * Adapts the battle unit to skirmishes on the campaign map, where a death moves coins. The
 * Kingdoom is found once at start and used again after a death's one-frame wait; without it no
 * coins move.
 */
#include "battle/unit_map.h"

#include "battle/archer.h"
#include "battle/unit_map_point.h"
#include "platform/core/engine.h"
#include "state/kingdoom.h"

namespace battle {

REALM_DESCRIBE(UnitMap) {
    describeUnitFields(type);
    type.field("Kingdom", &UnitMap::Kingdom);
    type.operation("Hit", &UnitMap::Hit);
    type.routine("die", &UnitMap::die);
}

void UnitMap::announceStart() {
    Kingdom = platform::refOf(engine().findFirst<Kingdoom>());
}

void UnitMap::strike(platform::Object& target, float dt) {
    // The bonus is added per step, unscaled by dt: with dt 0.02, damageSpearMan 10 and damageHuman
    // 0.5, a blow takes 0.2 + 0.5 = 0.7.
    float blow = dt * damageSpearMan + damageHuman;
    if (auto* building = target.getComponent<UnitMapPoint>())
        building->lives -= blow;
    if (auto* unit = target.getComponent<UnitMap>())
        unit->lives -= blow;
}

bool UnitMap::fightsAsAlly(platform::Object& other, platform::Object& target) const {
    auto* u = other.getComponent<UnitMap>();
    // Archers on the same target are not counted as allies.
    return u && u->currentTarget.get() == &target && !other.getComponent<Archer>();
}

void UnitMap::afterDeathWait() {
    auto* kingdom = Kingdom.get() ? Kingdom.get()->getComponent<Kingdoom>() : nullptr;
    if (!kingdom)
        return;
    if (Type == 0)
        kingdom->AddCoin(kKillReward);
    else if (Type == 1)
        kingdom->LessCoin(Score);
}

}  // namespace battle
