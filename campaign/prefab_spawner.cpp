/*
 * Turns the first "BuildPlace" contact into a single instance of the template, made at this
 * object's own position and rotation.
 */
#include "campaign/prefab_spawner.h"

#include "platform/core/engine.h"

REALM_DESCRIBE(PrefabSpawner) {
    type.field("PrefabForSpawn", &PrefabSpawner::PrefabForSpawn);
}

void PrefabSpawner::onTriggerEnter(const platform::Collision& other) {
    if (spawned_ || other.tag() != "BuildPlace")
        return;
    // Set before creating and removing, so another enter event reaching this object before it is
    // gone cannot create a second copy.
    spawned_ = true;
    engine().instantiate(PrefabForSpawn, transform().position(), transform().rotation());
    engine().remove(&object());
}
