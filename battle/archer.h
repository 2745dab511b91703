#pragma once

#include "battle/ranged_attacker.h"

namespace battle {

// Shoots an arrow at the end of every attack loop. Archers never count as a unit's allies on
// a target, so they never crowd others off an enemy.
class Archer : public RangedAttacker {
    REALM_BEHAVIOUR(Archer)
public:
    platform::TemplateRef arrow;

    platform::Vec3 force(float distance, float rise) const override;

protected:
    const platform::TemplateRef* projectile() const override { return &arrow; }
};

}  // namespace battle
