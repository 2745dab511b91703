/*
 * Offers a battle or springs an ambush when the hero enters, as LvL decides; values other than 0
 * and 1 do nothing. An offer stops the clock until Reject, PlayBattle or TimeON sets it back to 1,
 * and openLevel starts the chosen battle after a check. An ambush runs as a chain, SpawnEn and
 * then Respawn.
 */
#include "campaign/mission_point.h"

#include "campaign/level_opener.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

REALM_DESCRIBE(MissionPoint) {
    type.field("LvL", &MissionPoint::LvL)
        .field("SpawnEnemy", &MissionPoint::SpawnEnemy)
        .field("EnemyObj", &MissionPoint::EnemyObj)
        .field("PointGUI", &MissionPoint::PointGUI)
        .field("boxCollider", &MissionPoint::boxCollider)
        .field("LevelRefused", &MissionPoint::LevelRefused)
        .field("LevelRefusedText", &MissionPoint::LevelRefusedText);
    type.operation("Reject", &MissionPoint::Reject)
        .operation("PlayBattle", &MissionPoint::PlayBattle)
        .operation("TimeON", &MissionPoint::TimeON)
        .operation("openLevel", &MissionPoint::openLevel);
    type.routine("SpawnEn", &MissionPoint::SpawnEn).routine("Respawn", &MissionPoint::Respawn);
}

void MissionPoint::onStart() {
    platform::setActive(PointGUI, false);
    levelData = battle::loadLevelData(engine());
    if (LvL == 0)
        platform::setActive(EnemyObj, true);
}

void MissionPoint::onTriggerEnter(const platform::Collision& other) {
    if (other.tag() != "Player")
        return;
    if (LvL == 0) {
        platform::setActive(PointGUI, true);
        engine().clock().setSpeedFactor(0);
    } else if (LvL == 1) {
        startRoutine(SpawnEn(), "SpawnEn");
    }
}

platform::Routine MissionPoint::SpawnEn() {
    co_await platform::wait(kSpawnDelay);
    // A failed creation is only logged: EnemyObj is still hidden and Respawn still brings it back.
    if (!engine().instantiate(SpawnEnemy, transform().position(), transform().rotation()))
        platform::log::error("MissionPoint on '" + object().path() +
                             "': the ambush group could not be created; check its SpawnEnemy");
    platform::setActive(EnemyObj, false);
    startRoutine(Respawn(), "Respawn");
}

// Starts after the 5 s of SpawnEn, so EnemyObj returns 5 + 25 = 30 s after the hero entered.
platform::Routine MissionPoint::Respawn() {
    co_await platform::wait(kRespawnDelay);
    platform::setActive(EnemyObj, true);
}

void MissionPoint::Reject() {
    platform::setActive(PointGUI, false);
    engine().clock().setSpeedFactor(1);
}

// Only closes the panel and resumes the clock; the battle itself is started by openLevel.
void MissionPoint::PlayBattle() {
    platform::setActive(PointGUI, false);
    engine().clock().setSpeedFactor(1);
}

void MissionPoint::TimeON() {
    engine().clock().setSpeedFactor(1);
}

void MissionPoint::openLevel(int index) {
    // The check also covers a null levelData, so the level routine can dereference it and index
    // the list.
    std::string why = campaign::levelRefusal(levelData.get(), index);
    if (!why.empty()) {
        campaign::showLevelRefusal("mission '" + object().name() + "'", why, LevelRefused,
                                   LevelRefusedText);
        return;
    }
    startRoutine(level(index), "level");
}

platform::Routine MissionPoint::level(int index) {
    co_await platform::wait(kLevelDelay);
    campaign::startLevel(engine(), *levelData, index);
}
