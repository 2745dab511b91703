#include "battle/ranged_attacker.h"

#include <cmath>

#include "battle/arrow.h"
#include "battle/reuse_pool.h"
#include "battle/unit.h"
#include "platform/animation/animator.h"
#include "platform/core/engine.h"
#include "platform/physics/rigidbody.h"

namespace battle {

namespace {
constexpr float kShootAt = 0.95f;   // of the attack loop
constexpr float kDrawFrom = 0.25f;  // the held projectile shows from here to kShootAt
constexpr double kShotSeconds = 0.1;
constexpr const char* kAttackState = "Attack";

// Where in its loop a shooter's attack begins: spread evenly over the loop by its object's
// slot, so that it is the same for a seed and a scene.
float loopStartOf(const platform::Object& shooter) {
    constexpr double kGolden = 0.6180339887498949;
    double turns = static_cast<double>(shooter.ref().slot()) * kGolden;
    return static_cast<float>(turns - std::floor(turns));
}
}  // namespace

platform::Animator* RangedAttacker::animator() const {
    return animator_.get();
}

void RangedAttacker::onStart() {
    animator_ = platform::Ref<platform::Animator>(
        object().getComponentInChildren<platform::Animator>(true));
    unit_ = platform::Ref<Unit>(object().getComponent<Unit>());
}

bool RangedAttacker::attacking() const {
    if (platform::Animator* a = animator_.get(); a && a->hasController())
        return a->getBool("Attacking");
    Unit* unit = unit_.get();
    return unit && unit->attacking();
}

float RangedAttacker::loopProgress() const {
    platform::Animator* a = animator_.get();
    if (!a || !a->hasController())
        return 0;
    float t = a->normalizedTime(0);
    return t - std::floor(t);
}

void RangedAttacker::staggerLoopStart() {
    // A line of shooters that comes within range in one step would loose all its shots in one
    // step, loop after loop; each begins its loop at a point of its own instead. The shots only
    // show: the unit drains its target's life all the while it fights.
    platform::Animator* a = animator_.get();
    if (!a || !a->hasController())
        return;
    bool inAttack = a->isInState(kAttackState);
    if (inAttack && !inAttackState_)
        a->play(kAttackState, 0, loopStartOf(object()));
    inAttackState_ = inAttack;
}

void RangedAttacker::onFrame() {
    staggerLoopStart();
    float f = loopProgress();
    if (attacking() && f >= kShootAt && !shooting)
        startRoutine(shoot(), "shoot");
    if (platform::Object* held = animationArrow.get()) {
        bool show = f > kDrawFrom && f < kShootAt;
        if (held->activeSelf() != show)
            held->setActive(show);
    }
}

platform::Routine RangedAttacker::shoot() {
    shooting = true;
    const platform::TemplateRef* made = projectile();
    platform::Object* spawner = arrowSpawner.get();
    if (made && *made && spawner) {
        platform::Object* copy = ReusePool::of(engine()).take(
            *made, spawner->transform().position(), spawner->transform().rotation());
        if (copy) {
            if (auto* arrow = copy->getComponent<Arrow>())
                arrow->setOwner(object());
            newArrow = copy->ref();
            addArrowForce = true;
        }
    }
    co_await platform::wait(kShotSeconds);
    shooting = false;
}

void RangedAttacker::onAfterFrame() {
    if (!addArrowForce)
        return;
    Unit* unit = unit_.get();
    platform::Object* target = unit ? unit->currentTarget.get() : nullptr;
    platform::Object* arrow = newArrow.get();
    // Until all three exist the push waits.
    if (!target || !arrow || !arrowSpawner.get())
        return;
    platform::Vec3 from = transform().position(), to = target->transform().position();
    float d = platform::distance(from, to);
    shootingForce = d;
    platform::Vec3 push = transform().rotation() * force(d, to.y - from.y);
    if (auto* body = arrow->getComponent<platform::Rigidbody>())
        body->AddForce(push);
    addArrowForce = false;
}

}  // namespace battle
