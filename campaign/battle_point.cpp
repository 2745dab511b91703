/*
 * Stops the game clock and shows a panel when the player enters a map marker. From the panel,
 * CloseGui sets the clock running again, and openLevel either shows why the level is refused or
 * starts it through a delayed routine. The level list is loaded once in onStart and shared by both
 * steps.
 */
#include "campaign/battle_point.h"

#include "campaign/level_opener.h"
#include "platform/core/engine.h"

REALM_DESCRIBE(BattlePoint) {
    type.field("EnemyObj", &BattlePoint::EnemyObj)
        .field("PointGUI", &BattlePoint::PointGUI)
        .field("LevelRefused", &BattlePoint::LevelRefused)
        .field("LevelRefusedText", &BattlePoint::LevelRefusedText);
    type.operation("CloseGui", &BattlePoint::CloseGui)
        .operation("openLevel", &BattlePoint::openLevel);
}

void BattlePoint::onStart() {
    levelData = battle::loadLevelData(engine());
    platform::setActive(EnemyObj, true);
    platform::setActive(PointGUI, false);
}

void BattlePoint::onTriggerEnter(const platform::Collision& other) {
    if (other.tag() != "Player")
        return;
    platform::setActive(PointGUI, true);
    engine().clock().setSpeedFactor(0);
}

void BattlePoint::CloseGui() {
    platform::setActive(PointGUI, false);
    engine().clock().setSpeedFactor(1);
}

void BattlePoint::openLevel(int index) {
    // The only guard before level(), which dereferences levelData and passes the index on without
    // a check of its own.
    std::string why = campaign::levelRefusal(levelData.get(), index);
    if (!why.empty()) {
        campaign::showLevelRefusal("battle point '" + object().name() + "'", why, LevelRefused,
                                   LevelRefusedText);
        return;
    }
    startRoutine(level(index), "level");
}

platform::Routine BattlePoint::level(int index) {
    co_await platform::wait(kLevelDelay);
    campaign::startLevel(engine(), *levelData, index);
}
