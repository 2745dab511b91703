#include "battle/unit_map_point.h"

#include "battle/life_bar.h"
#include "platform/core/engine.h"
#include "state/kingdoom.h"

namespace battle {

REALM_DESCRIBE(UnitMapPoint) {
    type.field("efefktDmg", &UnitMapPoint::efefktDmg)
        .field("health", &UnitMapPoint::health)
        .field("healthbar", &UnitMapPoint::healthbar)
        .field("startLives", &UnitMapPoint::startLives)
        .field("lives", &UnitMapPoint::lives)
        .field("LessCoin", &UnitMapPoint::LessCoin)
        .field("dmgPoint", &UnitMapPoint::dmgPoint)
        .field("dead", &UnitMapPoint::dead)
        .field("UnitClass", &UnitMapPoint::UnitClass)
        .field("Kingdom", &UnitMapPoint::Kingdom);
    type.routine("die", &UnitMapPoint::die);
}

void UnitMapPoint::onStart() {
    takeLifeBar(object(), lives, health, healthbar);
    startLives = lives;
}

void UnitMapPoint::onPhysicsStep() {
    if (lives != startLives)
        showLifeBar(object(), lives, health, healthbar);
    if (lives < 1 && !dead)
        startRoutine(die(), "die");
}

platform::Routine UnitMapPoint::die() {
    dead = true;
    co_await platform::wait(kCollapseDelay);
    if (efefktDmg)
        engine().instantiate(efefktDmg, transform().position(), transform().rotation());
    Kingdoom* kingdom = engine().findFirst<Kingdoom>();
    Kingdom = platform::refOf(kingdom);
    if (kingdom)
        kingdom->loseCoins(LessCoin, transform().position(), "house burned");
    engine().remove(&object());
}

}  // namespace battle
