/*
 * Registers the archer's fields and its shoot routine by name, and computes the push for an arrow.
 */
#include "battle/archer.h"

namespace battle {

REALM_DESCRIBE(Archer) {
    type.field("arrow", &Archer::arrow)
        .field("arrowSpawner", &Archer::arrowSpawner)
        .field("animationArrow", &Archer::animationArrow)
        .field("shooting", &Archer::shooting)
        .field("addArrowForce", &Archer::addArrowForce)
        .field("newArrow", &Archer::newArrow)
        .field("shootingForce", &Archer::shootingForce);
    type.routine("shoot", &Archer::shoot);
}

platform::Vec3 Archer::force(float distance, float rise) const {
    // There is no sideways part. A distance of 2 with a rise of 1 gives 12*2 + 45*1 = 69 upward
    // and 55*2 = 110 forward.
    return {0, 12 * distance + 45 * rise, 55 * distance};
}

}  // namespace battle
