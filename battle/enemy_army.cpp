/*
 * Reads the stored level at start and spawns that level's formation cell by cell in a routine,
 * setting each unit on the ground below its cell. The units are listed in `spawnedEnemies` and
 * held still until `startEnemies` releases them. The placement behaviour does the holding and
 * releasing when the scene has one; otherwise the freeze helpers do.
 */
#include "battle/enemy_army.h"

#include "battle/character_placement.h"
#include "battle/ground.h"
#include "battle/level_data.h"
#include "battle/unit_freeze.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/store/stored_values.h"
#include "state/stored_keys.h"

namespace battle {

REALM_DESCRIBE(EnemyArmy) {
    type.field("spawnedEnemies", &EnemyArmy::spawnedEnemies)
        .field("characterPlacement", &EnemyArmy::characterPlacement);
    type.operation("startEnemies", &EnemyArmy::startEnemies);
}

int storedLevel(platform::Engine& engine) {
    int level = engine.store().readInt(state::keys::Level, 0);
    if (level < 0) {
        platform::log::warning(
            "the stored \"level\" is " + std::to_string(level) +
            ", below the first level; playing level 1 (win it to store a valid level)");
        return 0;
    }
    return level;
}

void EnemyArmy::onStart() {
    levelData = loadLevelData(engine());
    characterPlacement =
        platform::Ref<CharacterPlacement>(engine().findFirst<CharacterPlacement>());
    if (!levelData)
        return;
    int level = storedLevel(engine());
    // A stored level at or past the end of the list spawns nothing.
    if (level < levelData->levelCount())
        startRoutine(spawnEnemies(level), "spawnEnemies");
}

platform::Routine EnemyArmy::spawnEnemies(int levelIndex) {
    // Keep the list alive however long the pauses last.
    std::shared_ptr<LevelData> data = levelData;
    const EnemyArmyLevel& level = data->levels[static_cast<size_t>(levelIndex)];
    int g = level.gridSize;
    platform::Vec3 anchor = transform().position();
    float half = static_cast<float>(g) * kCellSpacing / 2;
    // Cell (0, 0) is the corner with the highest x and z, and the others count down from it. With
    // gridSize 4, `half` is 4, so an anchor at x 10 puts the cells at x 14, 12, 10 and 8.
    platform::Vec3 start{anchor.x + half, 100, anchor.z + half};
    for (const auto& cell : level.cells()) {
        const platform::TemplateRef& unit = level.unitAt(cell.index);
        // An empty cell is skipped before the wait, so it adds no delay.
        if (!unit)
            continue;
        spawnNew({start.x - static_cast<float>(cell.x) * kCellSpacing, 100,
                  start.z - static_cast<float>(cell.z) * kCellSpacing},
                 unit);
        co_await platform::wait(data->spawnDelay);
    }
}

void EnemyArmy::spawnNew(platform::Vec3 position, const platform::TemplateRef& unit) {
    // The ray runs from y 100 down to y -900; a cell with no ground in that span gets no unit.
    auto ground = castDown(engine(), position, 1000, true);
    if (!ground)
        return;
    platform::Object* enemy =
        engine().instantiate(unit, *ground, platform::Quat::fromEuler(0, 90, 0));
    if (!enemy)
        return;
    spawnedEnemies.push_back(enemy->ref());
    // One that arrives after the start joins the fight at once instead of standing frozen.
    if (CharacterPlacement* placement = characterPlacement.get();
        placement && placement->battleStarted)
        return;
    if (CharacterPlacement* placement = characterPlacement.get())
        placement->disableUnit(enemy);
    else
        freezeUnit(*enemy, levelData && levelData->spreadUnits);
}

void EnemyArmy::startEnemies() {
    for (const auto& ref : spawnedEnemies) {
        if (platform::Object* enemy = ref.get()) {
            if (CharacterPlacement* placement = characterPlacement.get())
                placement->enableUnit(enemy);
            else
                thawUnit(*enemy);
        }
    }
}

}  // namespace battle
