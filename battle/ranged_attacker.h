#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/content_library.h"
#include "platform/core/math.h"

namespace platform {
class Animator;
}

namespace battle {

class Unit;

// What archers and wizards share: at the end of every attack loop a projectile leaves the
// spawner and is pushed once towards the unit's target, harder the farther it is. The life
// drain itself is the unit's.
class RangedAttacker : public platform::Behaviour {
public:
    platform::ObjectRef arrowSpawner;
    platform::ObjectRef animationArrow;
    bool shooting = false;
    bool addArrowForce = false;
    platform::ObjectRef newArrow;
    float shootingForce = 0;

    platform::Animator* animator() const;
    platform::Routine shoot();

    // The push in the shooter's own axes for a target `distance` away and `rise` higher.
    virtual platform::Vec3 force(float distance, float rise) const = 0;

    void onStart() override;
    void onFrame() override;
    void onAfterFrame() override;

protected:
    // The template this shot creates; empty for none.
    virtual const platform::TemplateRef* projectile() const = 0;
    // "Attacking" and the loop's progress, from the animator when it has a controller.
    bool attacking() const;
    float loopProgress() const;

private:
    void staggerLoopStart();

    platform::Ref<platform::Animator> animator_;
    bool inAttackState_ = false;
    platform::Ref<Unit> unit_;
};

}  // namespace battle
