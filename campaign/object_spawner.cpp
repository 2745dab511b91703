/*
 * Switches one existing object on and off instead of creating any: it is hidden at start, then
 * follows the trigger's "BuildPlace" enter and leave events, and other tags are ignored.
 */
#include "campaign/object_spawner.h"

REALM_DESCRIBE(ObjectSpawner) {
    type.field("PrefabForSpawn", &ObjectSpawner::PrefabForSpawn);
}

void ObjectSpawner::onStart() {
    setActive(PrefabForSpawn, false);
}

void ObjectSpawner::onTriggerEnter(const platform::Collision& other) {
    if (other.tag() == "BuildPlace")
        setActive(PrefabForSpawn, true);
}

void ObjectSpawner::onTriggerLeave(const platform::Collision& other) {
    if (other.tag() == "BuildPlace")
        setActive(PrefabForSpawn, false);
}
