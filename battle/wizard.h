#pragma once

#include "battle/ranged_attacker.h"

namespace battle {

// Casts a fire, dark or bolt missile (magic 0, 1, 2) at the end of every attack loop; it flies
// flatter and faster than an arrow.
class Wizard : public RangedAttacker {
    REALM_BEHAVIOUR(Wizard)
public:
    float magic = 0;
    platform::TemplateRef FireMagic, DarkMagic, BoltMagic;

    platform::Vec3 force(float distance, float rise) const override;

protected:
    const platform::TemplateRef* projectile() const override;
};

}  // namespace battle
