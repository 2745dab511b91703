/*
 * Gives the plain map unit its single damage rate and its own rule for who counts as an ally.
 * Targeting, walking and dying stay with Unit, which calls these overrides.
 */
#include "battle/unit_strategy_map.h"

#include "battle/archer.h"

namespace battle {

REALM_DESCRIBE(UnitStrategyMap) {
    // Listed by hand because describeUnitFields would also register the class, race, effect and
    // score fields, which this kind does without; `damage` and `Losses` are added here.
    type.field("lives", &UnitStrategyMap::lives)
        .field("damage", &UnitStrategyMap::damage)
        .field("Type", &UnitStrategyMap::Type)
        .field("attackTag", &UnitStrategyMap::attackTag)
        .field("ragdoll", &UnitStrategyMap::ragdoll)
        .field("attackAudio", &UnitStrategyMap::attackAudio)
        .field("runAudio", &UnitStrategyMap::runAudio)
        .field("currentTarget", &UnitStrategyMap::currentTarget)
        .field("spread", &UnitStrategyMap::spread)
        .field("health", &UnitStrategyMap::health)
        .field("healthbar", &UnitStrategyMap::healthbar)
        .field("startLives", &UnitStrategyMap::startLives)
        .field("defaultStoppingDistance", &UnitStrategyMap::defaultStoppingDistance)
        .field("randomTarget", &UnitStrategyMap::randomTarget)
        .field("maxAlliesPerEnemy", &UnitStrategyMap::maxAlliesPerEnemy)
        .field("dead", &UnitStrategyMap::dead)
        .field("Losses", &UnitStrategyMap::Losses);
    type.operation("Hit", &UnitStrategyMap::Hit);
    type.routine("die", &UnitStrategyMap::die);
}

void UnitStrategyMap::strike(platform::Object& target, float dt) {
    // `damage` is a rate: 15 over a step of 0.02 s takes 0.3 life. A target without a Unit loses
    // nothing.
    if (Unit* victim = target.getComponent<Unit>())
        victim->lives -= dt * damage;
}

bool UnitStrategyMap::fightsAsAlly(platform::Object& other, platform::Object& target) const {
    auto* u = other.getComponent<UnitStrategyMap>();
    // An ally must be a UnitStrategyMap with this very target and no Archer; other unit kinds do
    // not count.
    return u && u->currentTarget.get() == &target && !other.getComponent<Archer>();
}

}  // namespace battle
