/*
 * Fills the map's point controller with the camp's data when the player enters the trigger, and
 * tells it when the player leaves. The controller is looked up on each contact, and without one
 * nothing happens.
 */
#include "enemies/camp_battle.h"

#include "campaign/kingdoom_point.h"
#include "platform/core/engine.h"

REALM_DESCRIBE(CampBattle) {
    type.field("Level", &CampBattle::Level)
        .field("EnemyTip", &CampBattle::EnemyTip)
        .field("ArmySize", &CampBattle::ArmySize);
}

void CampBattle::onTriggerEnter(const platform::Collision& other) {
    if (other.tag() != "Player")
        return;
    auto* point = engine().findFirst<KingdoomPoint>();
    if (!point)
        return;
    // All fields are set before MapPointNoBuild() is called, replacing what an earlier point left
    // in the shared controller.
    point->Team = 0;
    point->Class = 0;
    point->Uprgading = 0;
    point->ArmyClass = static_cast<float>(EnemyTip);
    point->BattleScene = Level;
    point->ArmySize = ArmySize;
    // A camp is no point to settle: its battle opens no village.
    point->PointNumber = -1;
    point->MapPointNoBuild();
}

void CampBattle::onTriggerLeave(const platform::Collision& other) {
    if (other.tag() != "Player")
        return;
    if (auto* point = engine().findFirst<KingdoomPoint>())
        point->PointExit();
}
