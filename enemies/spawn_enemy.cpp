/*
 * Starts one timed routine at creation, which spawns the template unless a trigger exit cuts it
 * short; either way the object removes itself.
 */
#include "enemies/spawn_enemy.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"

REALM_DESCRIBE(SpawnEnemy) {
    type.field("EnemyRebel", &SpawnEnemy::EnemyRebel);
    type.routine("Spawn", &SpawnEnemy::Spawn);
}

void SpawnEnemy::onCreated() {
    startRoutine(Spawn(), "Spawn");
}

platform::Routine SpawnEnemy::Spawn() {
    co_await platform::wait(kDelay);
    if (engine().instantiate(EnemyRebel, transform().position(), transform().rotation()))
        platform::log::info("spawner: \"" + EnemyRebel.name + "\" comes out at \"" +
                            object().path() + "\"");
    // The spawner goes even if nothing could be made, so it does not try twice.
    engine().remove(&object());
}

void SpawnEnemy::onTriggerLeave(const platform::Collision&) {
    // Removing the object ends the routine, so nothing spawns.
    stopAllRoutines();
    engine().remove(&object());
}
