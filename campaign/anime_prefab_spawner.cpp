/*
 * Instantiates EnemyPrefab once from onCreated, at this object's position and rotation, and keeps
 * no reference to the result.
 */
#include "campaign/anime_prefab_spawner.h"

#include "platform/core/engine.h"

REALM_DESCRIBE(AnimePrefabSpawner) {
    type.field("EnemyPrefab", &AnimePrefabSpawner::EnemyPrefab);
}

void AnimePrefabSpawner::onCreated() {
    engine().instantiate(EnemyPrefab, transform().position(), transform().rotation());
}
