/*
 * Registers the map archer under its own type with the same field and routine names as Archer, all
 * of them inherited members, so data written with those names fits both.
 */
#include "battle/archer_strateg_map.h"

namespace battle {

REALM_DESCRIBE(ArcherStrategMap) {
    type.field("arrow", &ArcherStrategMap::arrow)
        .field("arrowSpawner", &ArcherStrategMap::arrowSpawner)
        .field("animationArrow", &ArcherStrategMap::animationArrow)
        .field("shooting", &ArcherStrategMap::shooting)
        .field("addArrowForce", &ArcherStrategMap::addArrowForce)
        .field("newArrow", &ArcherStrategMap::newArrow)
        .field("shootingForce", &ArcherStrategMap::shootingForce);
    type.routine("shoot", &ArcherStrategMap::shoot);
}

}  // namespace battle
