/*
 * Supplies what sets a wizard apart from other ranged attackers: the launch force and the missile
 * template chosen by `magic`.
 */
#include "battle/wizard.h"

namespace battle {

REALM_DESCRIBE(Wizard) {
    type.field("magic", &Wizard::magic)
        .field("FireMagic", &Wizard::FireMagic)
        .field("DarkMagic", &Wizard::DarkMagic)
        .field("BoltMagic", &Wizard::BoltMagic)
        .field("arrowSpawner", &Wizard::arrowSpawner)
        .field("animationArrow", &Wizard::animationArrow)
        .field("shooting", &Wizard::shooting)
        .field("addArrowForce", &Wizard::addArrowForce)
        .field("newArrow", &Wizard::newArrow)
        .field("shootingForce", &Wizard::shootingForce);
    type.routine("shoot", &Wizard::shoot);
}

platform::Vec3 Wizard::force(float distance, float rise) const {
    // Distance 2 and rise 1 give 12 * 2 + 25 * 1 = 49 along y and 105 * 2 = 210 along z.
    return {0, 12 * distance + 25 * rise, 105 * distance};
}

const platform::TemplateRef* Wizard::projectile() const {
    // `magic` is a float compared exactly, so 0.5 or 3 matches no template and the result is null.
    if (magic == 0)
        return &FireMagic;
    if (magic == 1)
        return &DarkMagic;
    if (magic == 2)
        return &BoltMagic;
    return nullptr;
}

}  // namespace battle
